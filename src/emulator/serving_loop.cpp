/*
 * Runs the adapter's end of the pseudo-terminal in one loop: poll waits for input, the wake
 * descriptor or a download deadline, and what was read goes to the line assembler or, while
 * download_ is set, to the image. handleLine opens a download and endDownloadIfDue closes it; echo
 * and replies leave through send(). Configuration, adapter state and trace live in core_ under its
 * mutex, which is released before anything writes to the line or sleeps.
 */
#include "emulator/serving_loop.h"

#include "emulator/fault_injection.h"
#include "emulator/line_speed.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <utility>
#include <unistd.h>

namespace ravonel::emulator {

namespace {

using Kind = TraceEntry::Kind;

// How often the line speed is looked at while the line is quiet.
constexpr int kSpeedPollMs = 20;
// The byte that the adapter sends to interrupt a firmware download (NAK).
constexpr char kInterruptByte = '\x15';
// The speed that paces replies and reading while the slave's speed is unknown.
constexpr int kFallbackPaceSpeed = 9600;
// Paced reading takes this many bytes ahead of the line at a time, and
// counts the line as idle once nothing was read for kPacedIdle.
constexpr int kPacedReadBytes = 64;
// Also the ceiling of pacedReadSize(), whose result is passed to read for a buffer of this size.
constexpr int kReadBufferBytes = 4096;
constexpr auto kPacedIdle = std::chrono::milliseconds(20);

const char* resultName(FinalResult result)
{
    switch (result) {
    case FinalResult::Ok: return "OK";
    case FinalResult::Error: return "ERROR";
    case FinalResult::None: return "no result";
    }
    return "?";
}

// ppoll refuses a nanosecond part of a full second or more, so whole seconds are split off: 1.5 s
// gives {1, 500000000}. The span must not be negative.
timespec toTimespec(std::chrono::nanoseconds span)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((span - seconds).count())};
}

} // namespace

ServingLoop::ServingLoop(AdapterCore& core, PtyEndpoint& pty, int wakeFd) : core_(core), pty_(pty), wakeFd_(wakeFd)
{
}

void ServingLoop::run()
{
    checkSpeed();
    char buffer[kReadBufferBytes];
    for (;;) {
        int timeoutMs = kSpeedPollMs;
        if (download_) {
            if (const auto deadline = download_->deadline()) {
                // Rounded up, so that 0.3 ms left waits 1 ms instead of polling with 0 over and
                // over; a deadline already past gives 0.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
                timeoutMs = int(std::clamp<qint64>(left, 0, kSpeedPollMs));
            }
        }
        pollfd fds[2] = {{pty_.master(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        // An interrupted poll leaves revents at 0, so the pass goes on to the speed and deadline
        // checks without reading.
        if (::poll(fds, 2, timeoutMs) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN)
            break;
        const int speed = checkSpeed();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const bool paced = pacedReading();
            // Until lineFree_ the bytes read earlier are still on their way; 64 bytes at 9600 push
            // it about 67 ms ahead.
            if (paced && !sleepUntil(lineFree_))
                break;
            const ssize_t count = ::read(pty_.master(), buffer, paced ? pacedReadSize() : sizeof buffer);
            if (count < 0 && errno != EAGAIN && errno != EINTR)
                break;
            if (count > 0) {
                if (paced)
                    lineFree_ += count * byteTime();
                {
                    std::lock_guard lock(core_.mutex);
                    core_.bytesReceived += count;
                }
                if (!handleInput(QByteArrayView(buffer, count), speed))
                    break;
            }
        }
        // Runs on passes without input too, since silence ends a download, and after reading, so
        // that bytes already waiting are taken before the deadline is judged.
        endDownloadIfDue();
    }
    std::lock_guard lock(core_.mutex);
    core_.serving = false;
    core_.changed.notify_all();
}

int ServingLoop::checkSpeed()
{
    const int speed = lineSpeed(pty_.slave());
    if (speed != speed_) {
        speed_ = speed;
        core_.record(Kind::Speed, {}, speed);
    }
    return speed;
}

// The echo of a chunk goes out in one write, ahead of the answer to any line
// the chunk completes.
bool ServingLoop::handleInput(QByteArrayView bytes, int speed)
{
    QByteArray echo;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Asked for each byte, because a line completed in the middle of a chunk can open a
        // download; the bytes after it are image data and are not echoed.
        if (download_) {
            takeImage(bytes.sliced(i));
            break;
        }
        {
            std::lock_guard lock(core_.mutex);
            const int required = core_.config.requiredBaud;
            if (required > 0 && speed != required) {
                core_.recordLocked(Kind::Ignored, bytes.sliced(i).toByteArray(), speed);
                // A line begun at the right speed must not be joined to bytes that arrive later.
                line_.clear();
                break;
            }
            if (core_.config.echo)
                echo += bytes[i];
        }
        if (const auto line = line_.take(bytes[i])) {
            // The exchange empties echo, so with echo on the chunk "ATI3", CR, "AT" sends "ATI3"
            // and CR, then the answer, and "AT" only after the loop.
            if (!send(std::exchange(echo, {})) || !handleLine(*line, speed))
                return false;
        }
    }
    return send(echo);
}

bool ServingLoop::handleLine(const QByteArray& line, int speed)
{
    Reply reply{{}, FinalResult::None, false};
    QByteArray answer;
    bool hangUp = false;
    int gapMs = 0, waitMs = 0;
    qint64 interruptAfter = 0;
    {
        std::lock_guard lock(core_.mutex);
        core_.recordLocked(Kind::Command, line, speed);
        // commandsHandled rises only at the end of this method, so with hangupAfter 3 the match
        // comes when 2 lines are done.
        const int lineNumber = core_.commandsHandled + 1;
        Config& config = core_.config;
        hangUp = config.hangupAfter > 0 && lineNumber == config.hangupAfter;
        if (!hangUp) {
            reply = answerLine(line, lineNumber, config, core_.state);
            answer = replyBytes(reply, config.codes);
        }
        gapMs = config.downloadGapMs;
        waitMs = config.downloadWaitMs;
        interruptAfter = config.interruptAfter;
    }
    if (hangUp) {
        core_.record(Kind::Event, "hang-up");
        pty_.close();
    }
    const bool sent = hangUp || send(answer);
    if (reply.enterDownload) {
        // The start time is taken after the answer has gone out, so that slow paced sending is not
        // counted in it.
        download_.emplace(Clock::now(), gapMs, waitMs, interruptAfter);
        core_.record(Kind::Event, "download mode");
    }
    std::lock_guard lock(core_.mutex);
    // Counted last, so that whoever waits on changed sees the line as handled only once sending is
    // over and any download is open.
    ++core_.commandsHandled;
    if (hangUp)
        core_.serving = false;
    core_.changed.notify_all();
    return sent && !hangUp;
}

void ServingLoop::takeImage(QByteArrayView bytes)
{
    const bool first = !download_->started();
    const bool interrupt = download_->take(bytes, Clock::now());
    {
        std::lock_guard lock(core_.mutex);
        if (first) {
            core_.state.firmwareIncomplete = true;
            core_.recordLocked(Kind::Event, "image begins");
        }
        core_.recordLocked(Kind::Image, {}, bytes.size());
    }
    if (interrupt)
        send(QByteArrayView(&kInterruptByte, 1));
}

void ServingLoop::endDownloadIfDue()
{
    if (!download_)
        return;
    const auto deadline = download_->deadline();
    if (!deadline || Clock::now() < *deadline)
        return;
    if (!download_->started()) {
        core_.record(Kind::Event, "download mode left without an image");
        download_.reset();
        return;
    }
    QByteArray code;
    {
        std::lock_guard lock(core_.mutex);
        // A reference into download_, so it must be used before download_.reset() below; lastImage
        // keeps the image beyond that.
        const QByteArray& image = download_->image();
        const FinalResult result = concludeDownload(image, download_->interrupted(), core_.config, core_.state);
        core_.lastImage = image;
        core_.recordLocked(Kind::Event, "image ends after " + QByteArray::number(image.size()) + " bytes: "
                                            + resultName(result));
        code = finalCode(result, core_.config.codes);
    }
    download_.reset();
    send(code);
}

bool ServingLoop::send(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return true;
    bool pace = false;
    {
        std::lock_guard lock(core_.mutex);
        pace = core_.config.pace;
        if (!pace)
            core_.recordLocked(Kind::Sent, bytes.toByteArray());
    }
    return pace ? sendPaced(bytes) : writeAll(pty_.master(), bytes, wakeFd_);
}

bool ServingLoop::pacedReading() const
{
    std::lock_guard lock(core_.mutex);
    return core_.config.paceReading;
}

// What the line has brought since lineFree_ (a late wake-up catches up),
// and one chunk ahead. After a pause the line starts afresh.
size_t ServingLoop::pacedReadSize()
{
    const auto now = Clock::now();
    if (lineFree_ + kPacedIdle < now)
        lineFree_ = now;
    const auto behind = std::max(now - lineFree_, Clock::duration::zero());
    // Woken 10 ms late at 9600, 9 further bytes have come down the line, so the read may take 9 +
    // 64 = 73.
    const qint64 due = std::chrono::duration_cast<std::chrono::nanoseconds>(behind) / byteTime();
    return static_cast<size_t>(std::min<qint64>(due + kPacedReadBytes, kReadBufferBytes));
}

std::chrono::nanoseconds ServingLoop::byteTime() const
{
    return std::chrono::nanoseconds(10'000'000'000LL / (speed_ > 0 ? speed_ : kFallbackPaceSpeed));
}

// One byte every 10 bit times at the line speed; each byte is traced when it goes.
bool ServingLoop::sendPaced(QByteArrayView bytes)
{
    const auto byteTime = this->byteTime();
    auto due = Clock::now();
    for (const char byte : bytes) {
        if (!sleepUntil(due))
            return false;
        core_.record(Kind::Sent, QByteArray(1, byte));
        if (!writeAll(pty_.master(), QByteArrayView(&byte, 1), wakeFd_))
            return false;
        // Added to the planned time, not to the current one, so that one late wake-up does not
        // delay all later bytes.
        due += byteTime;
    }
    return true;
}

// False when the adapter is being stopped.
bool ServingLoop::sleepUntil(Clock::time_point when)
{
    for (;;) {
        const auto left = when - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        pollfd wake{wakeFd_, POLLIN, 0};
        const timespec timeout = toTimespec(left);
        // The descriptor is only polled, not read, so it stays readable and run() sees the stop as
        // well, even where a caller drops the result of send(). A timeout or an interruption goes
        // round again and computes the time left afresh.
        if (::ppoll(&wake, 1, &timeout, nullptr) > 0)
            return false;
    }
}

} // namespace ravonel::emulator

#include "link/serial_link.h"
#include "link/update_record.h"
#include <algorithm>
#include <climits>
#include <cmath>

namespace ravonel::link {

namespace {
constexpr int writePauseMs = 50;
constexpr int inputQueueBytes = 2048;
constexpr int outputQueueBytes = 2048;
constexpr int connectWriteConstantMs = 1500;
// The longest single wait while windows are kept alive.
constexpr int keepAliveSliceMs = 100;

char toLineByte(QChar c)
{
    return c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
}
} // namespace

int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

SerialLink::SerialLink(PortDevice& device, Clock& clock, EventPump& pump, PortMap map)
    : device_(device), clock_(clock), pump_(pump), map_(std::move(map))
{
}

bool SerialLink::openPort(int number)
{
    const int digit = std::abs(number) % 10;
    lastPath_ = map_.pathFor(digit);
    closePort();
    refusedSpeeds_.clear();
    notedModemLines_.reset();
    // A port that an update in another process owns is left alone: opening
    // it, even to probe, could disturb the transfer.
    if (lastPath_.isEmpty())
        lastOpenError_ = PortError::NoSuchDevice;
    else if (runningUpdateOn(lastPath_))
        lastOpenError_ = PortError::UpdateRunning;
    else
        lastOpenError_ = device_.open(lastPath_);
    const bool opened = lastOpenError_ == PortError::None && device_.isOpen();
    if (trace_) {
        const QString what = QStringLiteral("COM%1 %2").arg(digit).arg(lastPath_);
        trace_->record(opened ? TraceEvent::Opened : TraceEvent::OpenFailed,
                       (opened ? what : what + u' ' + describePortError(lastOpenError_, lastPath_)).toLocal8Bit());
    }
    return opened;
}

bool SerialLink::configurePort()
{
    if (!device_.isOpen() || !device_.configure(inputQueueBytes, outputQueueBytes))
        return false;
    return setTimeouts(0, connectWriteConstantMs);
}

bool SerialLink::setBaudRate(int rate)
{
    if (!device_.isOpen())
        return false;
    if (!device_.setBaudRate(rate)) {
        if (device_.lastError() != PortError::SpeedRefused)
            return false;
        refusedSpeeds_ << rate;
        baudRate_ = device_.lineSpeed();
        if (trace_)
            trace_->record(TraceEvent::SpeedRefused,
                           QByteArray::number(rate) + " line=" + QByteArray::number(baudRate_));
        return false;
    }
    baudRate_ = rate;
    if (trace_)
        trace_->record(TraceEvent::Speed, QByteArray::number(rate));
    return true;
}

bool SerialLink::setTimeouts(int writeMultiplierMs, int writeConstantMs)
{
    if (device_.isOpen() && device_.setWriteTimeouts(writeMultiplierMs, writeConstantMs)) {
        writeMultiplierMs_ = writeMultiplierMs;
        writeConstantMs_ = writeConstantMs;
        return true;
    }
    closePort();
    return false;
}

bool SerialLink::setWriteStallLimit(int stallMs)
{
    if (device_.isOpen() && device_.setWriteStallLimit(stallMs)) {
        writeStallMs_ = std::max(stallMs, 0);
        return true;
    }
    closePort();
    return false;
}

void SerialLink::purgeReceive()
{
    if (device_.isOpen())
        device_.purgeReceive();
}

bool SerialLink::writeChars(const QString& text)
{
    if (commandGate_ && !commandGate_()) {
        traceLine(TraceEvent::SendFailed, text);
        return false;
    }
    pump_.processPendingEvents();
    clock_.sleepMs(writePauseMs);
    purgeReceive();
    notedModemLines_.reset(); // what they say belongs to this line's fate
    for (const QChar c : text) {
        const char byte = toLineByte(c);
        if (!device_.isOpen() || !device_.write(&byte, 1)) {
            traceLine(TraceEvent::SendFailed, text);
            return false;
        }
    }
    if (!drainLine(text.size())) {
        noteModemLines();
        discardOutput();
        traceLine(TraceEvent::SendFailed, text);
        return false;
    }
    traceLine(TraceEvent::Sent, text);
    return true;
}

// Until the kernel has sent the line, within the write time-out on the
// link's clock (both values zero: no bound, as on the original platform).
bool SerialLink::drainLine(qint64 length)
{
    const qint64 boundMs = writeMultiplierMs_ * length + writeConstantMs_;
    const double end = clock_.monotonicSeconds() + static_cast<double>(boundMs) / 1000.0;
    for (;;) {
        const double leftMs = boundMs <= 0 ? 1e6 : std::ceil((end - clock_.monotonicSeconds()) * 1000.0);
        int waitMs = static_cast<int>(std::clamp(leftMs, 0.0, 1e6));
        if (keepWindowsAlive_)
            waitMs = std::min(waitMs, keepAliveSliceMs);
        const qint64 queued = device_.waitForDrain(clock_.toRealMilliseconds(waitMs));
        if (queued == 0)
            return true;
        if (queued < 0 || (boundMs > 0 && clock_.monotonicSeconds() >= end))
            return false;
        if (keepWindowsAlive_)
            pump_.keepWindowsAlive();
    }
}

bool SerialLink::writeBlock(const QByteArray& block)
{
    return writeBlockChecked(block, false) == BlockWrite::Written;
}

SerialLink::BlockWrite SerialLink::writeBlockUnlessInput(const QByteArray& block)
{
    return writeBlockChecked(block, true);
}

SerialLink::BlockWrite SerialLink::writeBlockChecked(const QByteArray& block, bool checkInput)
{
    pump_.processPendingEvents();
    clock_.sleepMs(writePauseMs);
    if (checkInput && inputWaiting())
        return BlockWrite::InputWaiting;
    if (trace_)
        trace_->record(TraceEvent::BlockSent, QByteArray::number(block.size()));
    const bool written =
        device_.isOpen() && device_.write(block.constData(), block.size()) && drainOutput(block.size());
    return written ? BlockWrite::Written : BlockWrite::Failed;
}

// Waits in slices, so that the stall limit is measured on the link's clock
// and windows kept alive are served between them. Every byte that leaves
// restarts the stall limit.
bool SerialLink::drainOutput(qint64 written)
{
    const int sliceMs = keepWindowsAlive_ || writeStallMs_ > 0 ? keepAliveSliceMs : 1000000;
    qint64 lastQueued = written;
    int stalledMs = 0;
    for (;;) {
        const qint64 queued = device_.waitForDrain(clock_.toRealMilliseconds(sliceMs));
        if (queued == 0)
            return true;
        if (queued < 0)
            return false;
        if (queued >= lastQueued)
            stalledMs += sliceMs;
        else
            stalledMs = 0;
        lastQueued = queued;
        if (writeStallMs_ > 0 && stalledMs >= writeStallMs_) {
            discardOutput();
            return false;
        }
        if (keepWindowsAlive_)
            pump_.keepWindowsAlive();
    }
}

void SerialLink::discardOutput()
{
    if (device_.isOpen())
        device_.discardOutput();
}

void SerialLink::noteModemLines()
{
    if (device_.isOpen())
        notedModemLines_ = device_.modemLines();
}

bool SerialLink::readByte(QChar& ch, int limitSeconds)
{
    startTimer();
    for (;;) {
        if (!device_.isOpen())
            return false;
        char byte = 0;
        int waitMs = millisecondsUntilTimeout(limitSeconds);
        if (keepWindowsAlive_) {
            pump_.keepWindowsAlive();
            waitMs = std::min(waitMs, keepAliveSliceMs);
        }
        switch (device_.readByte(byte, clock_.toRealMilliseconds(waitMs))) {
        case PortDevice::ReadResult::Failed:
            if (trace_)
                trace_->record(TraceEvent::ReadFailed);
            return false;
        case PortDevice::ReadResult::Byte:
            ch = QChar(static_cast<uchar>(byte));
            if (trace_)
                trace_->record(TraceEvent::Received, QByteArrayView(&byte, 1));
            return true;
        case PortDevice::ReadResult::Nothing:
            break;
        }
        if (elapsedSeconds() > limitSeconds) {
            if (trace_)
                trace_->record(TraceEvent::TimedOut, QByteArray::number(limitSeconds));
            return false;
        }
    }
}

bool SerialLink::inputWaiting()
{
    return device_.isOpen() && device_.inputWaiting();
}

void SerialLink::closePort()
{
    if (device_.isOpen()) {
        device_.discardOutput();
        device_.close();
        if (trace_)
            trace_->record(TraceEvent::Closed);
    }
    baudRate_ = 0;
}

void SerialLink::traceLine(TraceEvent event, const QString& text)
{
    if (!trace_)
        return;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes += toLineByte(c);
    trace_->record(event, bytes);
}

void SerialLink::startTimer()
{
    timerStart_ = roundedClock();
}

int SerialLink::elapsedSeconds()
{
    return static_cast<int>(std::min<qint64>(roundedClock() - timerStart_, INT_MAX));
}

// Whole seconds as the adapter's original arithmetic counts them, on the
// monotonic clock instead of the time of day.
qint64 SerialLink::roundedClock()
{
    return static_cast<qint64>(std::nearbyint(clock_.monotonicSeconds()));
}

// The silent wait ends once the rounded clock has moved more than the limit
// past timerStart_, that is at the real time timerStart_ + limit + 0.5. The
// kernel wait is aimed just past that instant; the caller then applies the
// whole-second test itself, so the rule stays the arithmetic above.
int SerialLink::millisecondsUntilTimeout(int limitSeconds)
{
    const double now = clock_.monotonicSeconds();
    const double end = timerStart_ + limitSeconds + 0.5;
    const double remaining = std::ceil((end - now) * 1000.0) + 1.0;
    return remaining < 1.0 ? 1 : remaining > 1e9 ? 1000000000 : static_cast<int>(remaining);
}

} // namespace ravonel::link

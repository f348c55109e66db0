/*
 * Postpones termination signals during work that must finish: a handler records the first one and
 * prints a prepared notice. hold installs the handler, setNotice changes the text meanwhile,
 * release restores the earlier actions, and endIfCaught then ends the program by the recorded
 * signal. That record, the notice buffers and the saved actions belong to the process, not to an
 * object, so holds must not overlap.
 */
#include "link/signal_hold.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr std::array<int, 4> heldSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// A stopped transfer outlasts the adapter's patience.
constexpr std::array<int, 3> stopSignals{SIGTSTP, SIGTTIN, SIGTTOU};
constexpr size_t noticeCapacity = 256;

// What the handler reads. The notice is written into the buffer the handler
// does not use and then published by flipping the index, so the handler
// never sees a half-written line.
volatile std::sig_atomic_t caughtSignal = 0;
char notices[2][noticeCapacity];
std::atomic<size_t> noticeLengths[2];
std::atomic<int> currentNotice{0};
struct sigaction previous[heldSignals.size()];
bool changed[heldSignals.size()];
struct sigaction previousStop[stopSignals.size()];

bool isIgnored(int signo)
{
    struct sigaction current{};
    return sigaction(signo, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void holdingHandler(int signo)
{
    // After SIGINT and then SIGTERM, caught() still gives SIGINT, and the notice is not printed
    // again.
    if (caughtSignal != 0)
        return;
    caughtSignal = signo;
    const int index = currentNotice.load();
    const size_t length = noticeLengths[index].load();
    if (length > 0) {
        // Only when standard error takes it now: a terminal held by Ctrl-S or
        // a full pipe must not hold the handler, and with it the transfer.
        const int savedErrno = errno;
        pollfd ready{STDERR_FILENO, POLLOUT, 0};
        if (::poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT)) {
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, notices[index], length);
        }
        errno = savedErrno;
    }
}

void publishNotice(const QByteArray& prefix, QByteArrayView notice)
{
    const int next = 1 - currentNotice.load();
    size_t length = 0;
    if (!notice.isEmpty()) {
        const QByteArray line = prefix + notice.toByteArray() + '\n';
        // The capacity includes the line end: a 300-byte line is cut to 256 bytes, and the last of
        // these is then overwritten with the line end.
        length = std::min<size_t>(static_cast<size_t>(line.size()), noticeCapacity);
        std::memcpy(notices[next], line.constData(), length);
        notices[next][length - 1] = '\n';
    }
    // The length is stored before the index flips, because the handler loads the index first and
    // then trusts the length found there.
    noticeLengths[next].store(length);
    currentNotice.store(next);
}
} // namespace

void ignoreWriteFailureSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

QByteArray signalName(int signo)
{
    switch (signo) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGQUIT:
        return "SIGQUIT";
    default:
        return "signal " + QByteArray::number(signo);
    }
}

SignalHold::SignalHold(QByteArray prefix) : prefix_(std::move(prefix)) {}

SignalHold::~SignalHold()
{
    release();
}

void SignalHold::hold(QByteArrayView notice)
{
    // Published before the handlers go in, so that a signal arriving at once finds its notice.
    publishNotice(prefix_, notice);
    if (holding_)
        return;
    caughtSignal = 0;
    engaged_ = true;
    struct sigaction action{};
    action.sa_handler = holdingHandler;
    sigemptyset(&action.sa_mask);
    // Blocking all four while the handler runs keeps a second held signal from slipping in between
    // its test of caughtSignal and the assignment.
    for (const int signo : heldSignals)
        sigaddset(&action.sa_mask, signo);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < heldSignals.size(); ++i) {
        changed[i] = !isIgnored(heldSignals[i]);
        if (changed[i])
            sigaction(heldSignals[i], &action, &previous[i]);
    }
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < stopSignals.size(); ++i)
        sigaction(stopSignals[i], &ignore, &previousStop[i]);
    holding_ = true;
}

void SignalHold::setNotice(QByteArrayView notice)
{
    if (holding_)
        publishNotice(prefix_, notice);
}

int SignalHold::caught() const
{
    // An object that never held answers 0, even if another one recorded a signal. The answer
    // outlives release(), which leaves both values alone.
    return engaged_ ? static_cast<int>(caughtSignal) : 0;
}

void SignalHold::release()
{
    if (!holding_)
        return;
    for (size_t i = 0; i < heldSignals.size(); ++i) {
        if (changed[i])
            sigaction(heldSignals[i], &previous[i], nullptr);
    }
    for (size_t i = 0; i < stopSignals.size(); ++i)
        sigaction(stopSignals[i], &previousStop[i], nullptr);
    holding_ = false;
}

void SignalHold::endIfCaught()
{
    const int signo = caught();
    release();
    if (signo != 0)
        endBySignal(signo);
}

void endBySignal(int signo)
{
    std::fflush(nullptr);
    raiseWithDefaultAction(signo);
}

void raiseWithDefaultAction(int signo)
{
    std::signal(signo, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signo);
    // Inside a handler for signo the signal is normally blocked: raise would leave it pending, and
    // _exit would end the program with a plain status instead, 143 for SIGTERM (15).
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(signo);
    _exit(128 + signo); // only if the signal did not end the program
}

} // namespace ravonel::link

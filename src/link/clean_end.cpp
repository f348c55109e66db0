#include "link/clean_end.h"
#include "link/signal_hold.h"
#include <QFile>
#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr std::array<int, 3> endingSignals{SIGTERM, SIGHUP, SIGINT};

// What the handler reads: published by storing the descriptor last.
std::atomic<int> openPortFd{-1};
char lockFilePath[PATH_MAX];

void cleanEndHandler(int signo)
{
    const int fd = openPortFd.exchange(-1);
    if (fd >= 0) {
        // Nothing queued may reach the adapter later, and exclusive use must
        // not outlive the program while another process holds the device.
        ::tcflush(fd, TCOFLUSH);
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        if (lockFilePath[0] != '\0')
            ::unlink(lockFilePath);
    }
    raiseWithDefaultAction(signo);
}
} // namespace

void installCleanEnd()
{
    struct sigaction action{};
    action.sa_handler = cleanEndHandler;
    sigemptyset(&action.sa_mask);
    // Holds back the other ending signals while the handler runs.
    for (const int signo : endingSignals)
        sigaddset(&action.sa_mask, signo);
    for (const int signo : endingSignals) {
        struct sigaction current{};
        if (sigaction(signo, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaction(signo, &action, nullptr);
    }
}

void registerOpenPort(int fd, const QString& lockFile)
{
    // Withdrawn first, so the handler cannot use a half-copied path.
    openPortFd.store(-1);
    const QByteArray path = QFile::encodeName(lockFile);
    // A path too long for the buffer becomes empty, which the handler does not unlink.
    const size_t length = path.size() < PATH_MAX ? size_t(path.size()) : 0;
    std::memcpy(lockFilePath, path.constData(), length);
    lockFilePath[length] = '\0';
    openPortFd.store(fd);
}

void forgetOpenPort(int fd)
{
    // Clears the entry only if it still names fd; a port registered since then stays.
    int expected = fd;
    openPortFd.compare_exchange_strong(expected, -1);
}

} // namespace ravonel::link

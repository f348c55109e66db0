/*
 * Opens and closes a pseudo-terminal pair and writes to a descriptor in a way that can be broken
 * off. open() makes the slave raw and the master non-blocking, which is why writeAll() has to poll
 * when the buffer is full.
 */
#include "emulator/pty_endpoint.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace ravonel::emulator {

namespace {

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool setFlags(int fd, int fdFlags, int statusFlags)
{
    // Adds to the flags already set instead of replacing them.
    return ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | fdFlags) == 0
        && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | statusFlags) == 0;
}

} // namespace

PtyEndpoint::~PtyEndpoint()
{
    close();
}

bool PtyEndpoint::open(QString* error)
{
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
        *error = systemError("openpty");
        master_ = slave_ = -1;
        return false;
    }
    char name[128] = {};
    termios raw{};
    if (::ptsname_r(master_, name, sizeof name) != 0 || ::tcgetattr(slave_, &raw) != 0) {
        *error = systemError("pseudo-terminal");
        // Comes after the message is built, since close() can change errno.
        close();
        return false;
    }
    ::cfmakeraw(&raw);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    raw.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0 || !setFlags(master_, FD_CLOEXEC, O_NONBLOCK)
        || !setFlags(slave_, FD_CLOEXEC, 0)) {
        *error = systemError("pseudo-terminal settings");
        close();
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    return true;
}

void PtyEndpoint::close()
{
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    // Marks both as closed, so the destructor may call this again.
    master_ = slave_ = -1;
}

bool writeAll(int fd, QByteArrayView bytes, int wakeFd)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written > 0) {
            done += written;
            continue;
        }
        // A full buffer or a signal is no failure; both go on to the poll.
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return false;
        // The wake byte stays unread, so a later poll on the pipe still sees it.
        if (fds[1].revents & POLLIN)
            return false;
    }
    return true;
}

} // namespace ravonel::emulator

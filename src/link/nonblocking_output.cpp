/*
 * Bytes are appended to queue_, and flush() hands over from its front as much as the descriptor
 * takes without blocking. The constructor settles how that is done: plain write() for a regular
 * file or a reopened non-blocking descriptor, or poll() first when socket_ is set. sinceProgress_
 * measures the time since the reader last took something, and both write() and finish() leave it
 * to flush() to judge a stall. failed_ is final, since nothing sets it back.
 */
#include "link/nonblocking_output.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

NonBlockingOutput::NonBlockingOutput(int fd)
{
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        failed_ = true;
        failure_ = EBADF;
        return;
    }
    fd_ = fd;
    if (S_ISREG(info.st_mode))
        return;
    socket_ = S_ISSOCK(info.st_mode);
    if (socket_)
        return;
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(fd);
    const int reopened = ::open(own.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (reopened >= 0) {
        fd_ = reopened;
        ownFd_ = true;
    } else {
        socket_ = true; // no own open file: offer only what poll says it takes
    }
}

NonBlockingOutput::~NonBlockingOutput()
{
    if (ownFd_)
        ::close(fd_);
}

bool NonBlockingOutput::write(QByteArrayView text)
{
    if (failed_)
        return false;
    // The clock starts only for an empty queue, so repeated writes cannot give a stalled reader
    // more time.
    if (queue_.isEmpty())
        sinceProgress_.start();
    // Only what still fits is appended: with 65,000 bytes queued, 536 of 1,000 new ones are kept.
    queue_.append(text.first(std::min(text.size(), queueLimit - queue_.size())));
    flush();
    return !failed_;
}

void NonBlockingOutput::flush()
{
    while (!failed_ && !queue_.isEmpty()) {
        ssize_t written = -1;
        if (socket_) {
            pollfd ready{fd_, POLLOUT, 0};
            if (::poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT))
                written = ::send(fd_, queue_.constData(), size_t(queue_.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
            else
                errno = EAGAIN;
            if (written < 0 && errno == ENOTSOCK) // a pipe without /proc: one PIPE_BUF is taken whole
                written = ::write(fd_, queue_.constData(), size_t(std::min<qsizetype>(queue_.size(), PIPE_BUF)));
        } else {
            written = ::write(fd_, queue_.constData(), size_t(queue_.size()));
        }
        if (written > 0) {
            queue_.remove(0, written);
            sinceProgress_.start();
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN) {
            if (sinceProgress_.elapsed() >= stalledReaderMs) {
                // failure_ stays 0 here, which sets a stall apart from an errno.
                failed_ = true;
                queue_.clear();
            }
            return;
        }
        failed_ = true;
        failure_ = written < 0 ? errno : EIO;
        queue_.clear();
    }
}

void NonBlockingOutput::finish()
{
    while (!failed_ && !queue_.isEmpty()) {
        flush();
        if (failed_ || queue_.isEmpty())
            return;
        // With 1,500 ms elapsed, 500 remain; the floor of 1 below matters because poll() takes a
        // negative time-out as waiting for ever.
        const qint64 left = stalledReaderMs - sinceProgress_.elapsed();
        pollfd ready{fd_, POLLOUT, 0};
        ::poll(&ready, 1, int(std::max<qint64>(left, 1)));
    }
}

} // namespace ravonel::link

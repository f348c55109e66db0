/*
 * Acts as the terminal side of a serial line: it opens a device in raw mode at a given speed,
 * writes whole buffers and reads with time limits. The descriptor is non-blocking, so waiting is
 * done by poll() when reading and by short sleeps when writing. A descriptor of -1 means closed,
 * and the read and write helpers test for it.
 */
#include "pty_client.h"

#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace ravonel::emulator::test {

namespace {

speed_t speedCode(int baud)
{
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    }
    return B0;
}

} // namespace

PtyClient::PtyClient(const QString& path, int baud)
{
    // O_NOCTTY keeps the device from becoming the test process's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs it executes.
    fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0 && !setSpeed(baud))
        close();
}

PtyClient::~PtyClient()
{
    close();
}

bool PtyClient::setSpeed(int baud)
{
    termios settings{};
    if (fd_ < 0 || ::tcgetattr(fd_, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    settings.c_cflag |= CLOCAL | CREAD;
    return ::cfsetspeed(&settings, speedCode(baud)) == 0 && ::tcsetattr(fd_, TCSANOW, &settings) == 0;
}

bool PtyClient::write(QByteArrayView bytes)
{
    qsizetype done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        const ssize_t written = ::write(fd_, bytes.data() + done, size_t(bytes.size() - done));
        // EAGAIN and EINTR are no failures: the loop sleeps 1 ms and retries from done, which also
        // carries it past partial writes.
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (written > 0)
            done += written;
        else
            ::usleep(1000);
    }
    return fd_ >= 0;
}

void PtyClient::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Resetting to -1 makes a second close harmless, such as the destructor's after an explicit
    // one.
    fd_ = -1;
}

bool PtyClient::readSome(QByteArray& into, int timeoutMs)
{
    pollfd fds{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&fds, 1, timeoutMs) <= 0 || !(fds.revents & POLLIN))
        return false;
    char buffer[4096];
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    into.append(buffer, count);
    return true;
}

QByteArray PtyClient::readCount(qsizetype count, int timeoutMs)
{
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    while (bytes.size() < count) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            break;
        // The result is ignored because size and remaining time decide the loop. One read can take
        // up to 4096 bytes, so more than count may come back; on timeout, fewer.
        readSome(bytes, int(left));
    }
    return bytes;
}

QByteArray PtyClient::readUntilQuiet(int quietMs)
{
    QByteArray bytes;
    // The quiet period starts anew after each chunk, so quietMs limits the gap between chunks, not
    // the total time.
    while (readSome(bytes, quietMs)) {
    }
    return bytes;
}

bool PtyClient::hungUp(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        pollfd fds{fd_, POLLIN, 0};
        if (::poll(&fds, 1, timeoutMs - int(timer.elapsed())) <= 0)
            continue;
        if (fds.revents & (POLLHUP | POLLERR))
            return true;
        // Pending input is read and dropped a byte at a time, so output waiting on the line is
        // lost to later reads.
        char byte;
        const ssize_t count = ::read(fd_, &byte, 1);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
            return true;
    }
    return false;
}

} // namespace ravonel::emulator::test

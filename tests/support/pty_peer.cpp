/*
 * Plays a serial device on the master side of a pseudo-terminal, with its own thread collecting
 * what the program writes. The thread cuts the bytes into lines at each CR, hands each line to the
 * responder and writes the joined replies back. One mutex guards the master descriptor, the
 * responder and the received bytes, because the test calls in from its own thread.
 */
#include "pty_peer.h"
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace ravonel::test {

namespace {
// The speed_t constants are codes that need not equal the rate, hence the table; a speed not
// listed gives 0.
int speedToInt(speed_t s)
{
    switch (s) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
    }
}
} // namespace

PtyPeer::PtyPeer()
{
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    // Raw mode keeps the terminal from echoing, translating CR or holding input back until a
    // newline.
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    slavePath_ = QString::fromLocal8Bit(name);
    thread_ = std::thread([this] { run(); });
}

PtyPeer::~PtyPeer()
{
    // The thread must end before the master is closed, or it could poll a descriptor that is gone.
    // Its 20 ms poll bounds how long it takes to see the flag.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    hangUp();
    if (slave_ >= 0)
        ::close(slave_);
}

void PtyPeer::setResponder(std::function<QByteArray(const QByteArray&)> responder)
{
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void PtyPeer::send(const QByteArray& bytes)
{
    std::lock_guard lock(mutex_);
    qsizetype done = 0;
    // A write may take only part of the bytes, so the loop goes on from done.
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0) {
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 50);
            if (stop_)
                return;
            continue;
        }
        done += n;
    }
}

void PtyPeer::hangUp()
{
    std::lock_guard lock(mutex_);
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

QByteArray PtyPeer::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

int PtyPeer::currentBaud() const
{
    termios t{};
    if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0)
        return 0;
    return speedToInt(::cfgetospeed(&t));
}

void PtyPeer::run()
{
    char buffer[4096];
    while (!stop_) {
        int fd;
        {
            std::lock_guard lock(mutex_);
            fd = master_;
        }
        if (fd < 0)
            return;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        QByteArray reply;
        {
            std::lock_guard lock(mutex_);
            received_.append(buffer, n);
            for (ssize_t i = 0; i < n; ++i) {
                partial_.append(buffer[i]);
                if (buffer[i] == '\r') {
                    lastLineBaud_ = currentBaud();
                    ++lines_;
                    // The responder runs with the mutex held, so it must not call send, received,
                    // setResponder or hangUp, which would lock it again.
                    if (responder_)
                        reply += responder_(partial_);
                    partial_.clear();
                }
            }
        }
        // Sent after the lock is released, since send takes the same mutex.
        if (!reply.isEmpty())
            send(reply);
    }
}

} // namespace ravonel::test

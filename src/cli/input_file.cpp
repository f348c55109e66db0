#include "cli/input_file.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ravonel::cli {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Waits until fd can be read without blocking; false after timeoutMs of
// nothing (-1: no limit).
bool waitReadable(int fd, int timeoutMs, int& error)
{
    for (;;) {
        pollfd poller{fd, POLLIN, 0};
        const int ready = ::poll(&poller, 1, timeoutMs);
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR) {
            error = errno;
            return true; // the read that follows reports it
        }
    }
}

} // namespace

InputRead readInputFile(const QString& name, qint64 limit, int silenceSeconds, link::Clock& clock)
{
    InputRead input;
    const bool standardInput = name == QLatin1String("-");
    // O_NONBLOCK: opening a FIFO waits for a writer otherwise. Reads still
    // wait in poll, never in read.
    const int fd = standardInput
                       ? STDIN_FILENO
                       : ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        input.error = systemError(errno);
        return input;
    }
    const int silenceMs = ::isatty(fd) ? -1 : clock.toRealMilliseconds(silenceSeconds * 1000);
    char buffer[16384];
    for (;;) {
        int error = 0;
        if (!waitReadable(fd, silenceMs, error)) {
            input.end = InputEnd::Silent;
            break;
        }
        const ssize_t count = error ? -1 : ::read(fd, buffer, sizeof buffer);
        if (count < 0 && !error && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count < 0) {
            input.error = systemError(error ? error : errno);
            break;
        }
        if (count == 0) {
            input.end = InputEnd::Whole;
            break;
        }
        input.bytes.append(buffer, qsizetype(count));
        if (input.bytes.size() > limit) {
            input.bytes.truncate(qsizetype(limit));
            input.end = InputEnd::TooLarge;
            break;
        }
    }
    if (!standardInput)
        ::close(fd);
    return input;
}

} // namespace ravonel::cli

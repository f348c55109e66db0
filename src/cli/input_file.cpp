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

// Waits until fd can be read without blocking, as poll answers: above 0
// ready, 0 after timeoutMs of nothing (-1: no limit), below 0 an error (errno).
int waitReadable(int fd, int timeoutMs)
{
    for (;;) {
        pollfd poller{fd, POLLIN, 0};
        const int ready = ::poll(&poller, 1, timeoutMs);
        if (ready >= 0 || errno != EINTR)
            return ready;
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
    const bool terminal = ::isatty(fd);
    if (terminal && !standardInput) {
        ::close(fd);
        input.end = InputEnd::Terminal;
        return input;
    }
    const int silenceMs = terminal ? -1 : clock.toRealMilliseconds(silenceSeconds * 1000);
    char buffer[16384];
    for (;;) {
        const int ready = waitReadable(fd, silenceMs);
        if (ready == 0) {
            input.end = InputEnd::Silent;
            break;
        }
        const ssize_t count = ready < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
        if (count < 0 && ready > 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count < 0) {
            input.error = systemError(errno);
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

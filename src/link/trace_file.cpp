#include "link/trace_file.h"
#include "link/printable_text.h"
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The program's own descriptor behind "/dev/stdout", "/dev/stderr",
// "/dev/fd/N" and "/proc/self/fd/N"; -1 for any other path. Opening such a
// name anew fails for a socket and would reopen a file from its start.
int ownDescriptorNamed(const QString& path)
{
    if (path == QLatin1String("/dev/stdout"))
        return STDOUT_FILENO;
    if (path == QLatin1String("/dev/stderr"))
        return STDERR_FILENO;
    static const QRegularExpression fdPath(QStringLiteral("^/(dev|proc/self)/fd/(\\d{1,6})$"));
    const QRegularExpressionMatch match = fdPath.match(path);
    return match.hasMatch() ? match.captured(2).toInt() : -1;
}

// A descriptor for appending to path, or -1 with the reason. Never waits:
// a FIFO without a reader is refused (ENXIO) instead of blocking the open.
int openForAppending(const QString& path, QString& reason)
{
    if (const int own = ownDescriptorNamed(path); own >= 0) {
        const int fd = ::fcntl(own, F_DUPFD_CLOEXEC, 3);
        if (fd < 0)
            reason = errno == EBADF ? QStringLiteral("the program has no descriptor %1 open").arg(own)
                                    : systemReason(errno);
        return fd;
    }
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = errno == ENXIO ? QStringLiteral("it is a FIFO that no program reads") : systemReason(errno);
        return -1;
    }
    // A regular file is written as it always is; a FIFO, a terminal or a
    // device keeps O_NONBLOCK so that a reader that stops cannot hold the
    // program (see writeLine).
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Without waiting: standard error may be the very reader that stalled.
void warnOnStandardError(const QString& message)
{
    const QString name = QCoreApplication::applicationName();
    std::fflush(stderr);
    NonBlockingOutput(STDERR_FILENO)
        .write((name.isEmpty() ? QStringLiteral("trace") : name).toLocal8Bit() + ": " + message.toLocal8Bit() + '\n');
}
} // namespace

TraceFile::TraceFile(Warning warn) : warn_(warn ? std::move(warn) : Warning(warnOnStandardError)) {}

TraceFile::~TraceFile()
{
    close();
}

void TraceFile::close()
{
    recorder_.reset(); // writes what it still holds
    if (output_)
        output_->finish();
    output_.reset();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool TraceFile::open(const QString& path, QByteArrayView program, QString* error)
{
    close();
    stopped_ = false;
    path_ = path;
    QString reason;
    fd_ = openForAppending(path, reason);
    if (fd_ < 0) {
        if (error)
            *error = QStringLiteral("the trace file %1 cannot be opened: %2").arg(printable(path), reason);
        return false;
    }
    output_ = std::make_unique<NonBlockingOutput>(fd_);
    recorder_ = std::make_unique<TraceRecorder>([this](QByteArrayView line) { writeLine(line); });
    QByteArray note("trace started by ");
    note += program;
    note += " pid " + QByteArray::number(QCoreApplication::applicationPid());
    recorder_->note(note);
    return true; // a first write that failed has stopped the trace with its warning
}

// Never waits: a reader that takes nothing for stalledReaderMs stops the
// trace, and the line it was given is cut short.
void TraceFile::writeLine(QByteArrayView line)
{
    if (stopped_ || output_->write(line))
        return;
    stop(output_->failure() != 0 ? systemReason(output_->failure())
                                 : QStringLiteral("its reader took nothing for %1 s").arg(stalledReaderMs / 1000));
}

void TraceFile::stop(const QString& reason)
{
    stopped_ = true;
    warn_(QStringLiteral("the trace to %1 stopped: %2; the program goes on without it").arg(path_, reason));
}

bool takeTraceOption(QStringList& args, QString& path, QString* error)
{
    path = qEnvironmentVariable("RAVONEL_TRACE");
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--trace")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                if (error)
                    *error = QStringLiteral("--trace needs a file");
                return false;
            }
            path = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--trace="))) {
            path = args[i].mid(8);
            args.remove(i);
            if (path.isEmpty()) {
                if (error)
                    *error = QStringLiteral("--trace needs a file");
                return false;
            }
        } else {
            ++i;
        }
    }
    return true;
}

} // namespace ravonel::link

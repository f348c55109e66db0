/*
 * Keeps small files in a per-user state directory through which separate processes learn of a
 * running firmware update and its outcome. The updating process saves its process id and device,
 * and removes that record when it is done. Another process reads the record back and believes it
 * only if the process still lives and the device is the same, so a record left behind by a process
 * that ended does not count.
 */
#include "link/update_record.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr qint64 largestRecord = 4096;

QString runningPath()
{
    return updateStateDirectory() + QStringLiteral("/update-running");
}

// QSaveFile writes to a temporary file and puts it in place at commit(), so a reader finds the old
// text or the new one, not half of it. A short write skips commit() and leaves the old file as it
// was.
bool saveInStateDirectory(const QString& path, const QByteArray& text)
{
    if (!QDir().mkpath(updateStateDirectory()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// The record's text, when it is a small regular file; opened without
// waiting, so that a FIFO put there holds nobody.
QByteArray readRecord(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray text;
    struct stat info {};
    // The check is made on the open descriptor, so it concerns the very file that is read. Other
    // file types and files above 4096 bytes yield an empty text, as does a failed read.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largestRecord) {
        text.resize(largestRecord);
        const ssize_t got = ::read(fd, text.data(), size_t(text.size()));
        text.resize(got > 0 ? got : 0);
    }
    ::close(fd);
    return text;
}

// Signal 0 delivers nothing and just tests for the process; EPERM means it exists but belongs to
// someone else. Zero and negative ids would address process groups, and the upper bound keeps the
// cast from cutting the number.
bool processLives(qint64 pid)
{
    return pid > 0 && pid <= INT_MAX && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Resolves symbolic links, so that two names of one device compare equal. A path that does not
// exist has no canonical form and is compared in its absolute form.
QString comparable(const QString& device)
{
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(device).absoluteFilePath() : canonical;
}
} // namespace

QString updateStateDirectory()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset variable gives an empty string, which is not absolute either, so it takes the same
    // fallback as a relative path.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/ravonel");
}

QString updateResultPath()
{
    return updateStateDirectory() + QStringLiteral("/update-result");
}

QString updateLogPath()
{
    return updateStateDirectory() + QStringLiteral("/update.log");
}

bool recordRunningUpdate(const QString& device)
{
    if (device.isEmpty())
        return false;
    // The pid line must stay first, because clearRunningUpdate() recognises its own record by the
    // start of the text.
    return saveInStateDirectory(runningPath(), "pid=" + QByteArray::number(QCoreApplication::applicationPid())
                                                   + "\ndevice=" + QFile::encodeName(comparable(device)) + '\n');
}

void clearRunningUpdate()
{
    const QString path = runningPath();
    // The newline belongs to the comparison: without it process 12 would also match the record of
    // process 123.
    if (readRecord(path).startsWith("pid=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n'))
        QFile::remove(path);
}

std::optional<RunningUpdate> runningUpdateOn(const QString& device)
{
    RunningUpdate running;
    // A missing record or an unreadable number leaves pid at 0, which processLives() rejects, so
    // neither needs a check here.
    for (const QByteArray& line : readRecord(runningPath()).split('\n')) {
        if (line.startsWith("pid="))
            running.pid = line.mid(4).toLongLong();
        else if (line.startsWith("device="))
            running.device = QFile::decodeName(line.mid(7));
    }
    // The caller's own record is not reported, so a process is not held up by the update it runs
    // itself.
    if (running.pid == QCoreApplication::applicationPid() || !processLives(running.pid) || running.device.isEmpty()
        || running.device != comparable(device))
        return std::nullopt;
    return running;
}

bool writeUpdateResult(const QByteArray& text)
{
    return saveInStateDirectory(updateResultPath(), text);
}

} // namespace ravonel::link

#include "link/history_file.h"
#include "link/state_folder.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr int lockTries = 300; // of 10 ms: another program holds the lock for one line
constexpr qint64 longestRead = 16 * 1024 * 1024;
// Below this size the file cannot hold twice historyEntriesKept entries of
// any useful length, so the lines are not counted.
constexpr qint64 trimCheckBytes = 256 * 1024;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool lockFile(int fd, int operation)
{
    for (int tries = 0; tries < lockTries; ++tries) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        QThread::msleep(10);
    }
    return false;
}

// Opens the history without following a link or waiting on a FIFO; only a
// regular file of this user is taken.
int openHistory(int flags, QString* error)
{
    const int fd = ::open(QFile::encodeName(historyPath()).constData(),
                          flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(historyPath(), systemError());
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        if (error)
            *error = QStringLiteral("%1 is not a regular file of this user").arg(historyPath());
        return -1;
    }
    return fd;
}

// Whether the path still names the file open on fd (a trim replaces it).
bool stillTheFile(int fd)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(historyPath()).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

QByteArray readAll(int fd, qint64 size)
{
    const qint64 start = size > longestRead ? size - longestRead : 0;
    QByteArray bytes(size - start, '\0');
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(start + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.resize(got);
    // A partial first line after a cut is no entry.
    if (start > 0)
        bytes.remove(0, bytes.indexOf('\n') + 1);
    return bytes;
}

// With the lock held: replaces a file of more than twice the kept entries
// by one with the newest historyEntriesKept.
void trimIfLong(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < trimCheckBytes)
        return;
    const QByteArray bytes = readAll(fd, info.st_size);
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() <= 2 * historyEntriesKept)
        return;
    // Written beside it and renamed over it: a reader sees the old or the new file.
    writeWholeFile(historyPath(), lines.mid(lines.size() - historyEntriesKept).join('\n') + '\n');
}
} // namespace

QString historyPath()
{
    return stateFolder() + QStringLiteral("/history.jsonl");
}

QJsonObject historyEntry(const QString& what, const QString& program, int com, const QString& device)
{
    QJsonObject entry{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("program"), program},
        {QStringLiteral("what"), what},
        {QStringLiteral("com"), QStringLiteral("COM%1").arg(com)},
        {QStringLiteral("device"), device},
    };
    if (const QString stable = stableDeviceName(device); !stable.isEmpty())
        entry.insert(QStringLiteral("deviceById"), QStringLiteral("/dev/serial/by-id/") + stable);
    return entry;
}

bool appendHistory(const QJsonObject& entry, QString* error)
{
    QString reason;
    if (!prepareStateFolder(&reason)) {
        if (error)
            *error = reason;
        return false;
    }
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Read and write: a trim reads the lines it keeps through the same descriptor.
        const int fd = openHistory(O_RDWR | O_APPEND | O_CREAT, error);
        if (fd < 0)
            return false;
        if (!lockFile(fd, LOCK_EX)) {
            ::close(fd);
            if (error)
                *error = QStringLiteral("%1 stays locked by another program").arg(historyPath());
            return false;
        }
        // Another program trimmed it while this one waited: add to the new file.
        if (!stillTheFile(fd)) {
            ::close(fd);
            continue;
        }
        ::fchmod(fd, 0600);
        struct stat before {};
        const bool sized = ::fstat(fd, &before) == 0;
        ssize_t written = -1;
        do
            written = ::write(fd, line.constData(), size_t(line.size()));
        while (written < 0 && errno == EINTR);
        const bool whole = written == line.size();
        // A line cut short (a full disk) is taken back: the file holds whole entries only.
        if (!whole && written > 0 && sized) {
            [[maybe_unused]] const int truncated = ::ftruncate(fd, before.st_size);
        }
        if (!whole && error)
            *error = QStringLiteral("%1: %2").arg(historyPath(), written < 0 ? systemError() : QStringLiteral("short write"));
        if (whole)
            trimIfLong(fd);
        ::close(fd); // releases the lock
        return whole;
    }
    if (error)
        *error = QStringLiteral("%1 kept being replaced").arg(historyPath());
    return false;
}

QList<QJsonObject> readHistory(QString* error)
{
    QList<QJsonObject> entries;
    if (!QFileInfo::exists(historyPath()))
        return entries;
    const int fd = openHistory(O_RDONLY, error);
    if (fd < 0)
        return entries;
    struct stat info {};
    QByteArray bytes;
    if (lockFile(fd, LOCK_SH) && ::fstat(fd, &info) == 0)
        bytes = readAll(fd, info.st_size);
    else if (error)
        *error = QStringLiteral("%1 stays locked by another program").arg(historyPath());
    ::close(fd);
    for (const QByteArray& line : bytes.split('\n')) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject())
            entries.append(document.object());
    }
    return entries;
}

} // namespace ravonel::link

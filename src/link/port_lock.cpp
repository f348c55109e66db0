/*
 * Finds, reads, removes and describes the lock file by which a serial port is held. portLockFile
 * derives the path and readPortLock fills a PortLock from what lies there; removeStaleLock and
 * describePortLock then work from that PortLock without reading the file again. An absent file,
 * something that is no regular file, a live holder and a stale lock are told apart by the fields
 * exists, notAFile, running and pid.
 */
#include "link/port_lock.h"
#include "link/printable_text.h"
#include "link/small_file.h"
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr qint64 longestLockFile = 512;
// Three more looks, 50 ms apart: a lock file that stays empty holds the caller for about 150 ms.
constexpr int emptyLockLooks = 3;
constexpr useconds_t emptyLockPauseMicroseconds = 50000;
constexpr qsizetype longestProgramName = 64;

// The folders QSerialPort looks at, in its order: the first readable one in
// which the file exists or may be made.
QString lockFolderFor(const QString& fileName)
{
#ifdef RAVONEL_TEST_LOCK_DIR
    const QString testFolder = qEnvironmentVariable("RAVONEL_TEST_LOCK_DIR");
    if (!testFolder.isEmpty())
        return testFolder;
#endif
    const QStringList folders{QStringLiteral("/var/lock"),
                              QStringLiteral("/etc/locks"),
                              QStringLiteral("/var/spool/locks"),
                              QStringLiteral("/var/spool/uucp"),
                              QStringLiteral("/tmp"),
                              QStringLiteral("/var/tmp"),
                              QStringLiteral("/var/lock/lockdev"),
                              QStringLiteral("/run/lock"),
                              QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    // The order has to match QSerialPort's, or the lock looked at here would not be the one it
    // takes. A folder that cannot be written still counts when the lock file is already in it.
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (info.isReadable() && (QFileInfo::exists(folder + fileName) || info.isWritable()))
            return folder;
    }
    return {};
}

QString userName(uid_t uid)
{
    if (const passwd* entry = ::getpwuid(uid))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

// Signal 0 delivers nothing and just checks that the process exists. EPERM means that it does, but
// belongs to another user.
bool processRuns(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
} // namespace

QString portLockFile(const QString& devicePath)
{
    // QSerialPort's name: the path below /dev, "/" as "_".
    QString name = devicePath.startsWith(QLatin1String("/dev/")) ? devicePath.mid(5) : devicePath;
    // /dev/ttyUSB0 gives ttyUSB0 and /dev/pts/3 gives pts_3; with the prefix, the latter becomes
    // /LCK..pts_3, whose leading slash joins it to the folder.
    name.replace(u'/', u'_');
    name.prepend(QLatin1String("/LCK.."));
    const QString folder = lockFolderFor(name);
    return folder.isEmpty() ? QString() : folder + name;
}

PortLock readPortLock(const QString& devicePath)
{
    PortLock lock;
    lock.file = portLockFile(devicePath);
    struct stat info {};
    // lstat does not follow a symbolic link, so a link under this name counts as existing even
    // when its target is gone.
    if (lock.file.isEmpty() || ::lstat(QFile::encodeName(lock.file).constData(), &info) != 0)
        return lock;
    lock.exists = true;
    lock.owner = userName(info.st_uid);
    SmallFile file = readSmallFile(lock.file, longestLockFile);
    // A program taking the port creates its lock file first and writes its
    // pid just after: an empty file may be a lock being taken, never to be
    // removed as stale. Looked at again a few times before it counts as empty.
    for (int look = 0; look < emptyLockLooks && file.regular() && file.bytes.isEmpty(); ++look) {
        ::usleep(emptyLockPauseMicroseconds);
        file = readSmallFile(lock.file, longestLockFile);
    }
    if (file.kind == SmallFile::Kind::Missing) {
        lock.exists = false; // gone meanwhile
        return lock;
    }
    // A regular file over the 512-byte limit is no reason to stop: it goes on to the parsing
    // below.
    if (!file.regular() && file.kind != SmallFile::Kind::TooLarge) {
        lock.notAFile = describeFileKind(file);
        return lock;
    }
    // "1234\nprogram\nhost\n..." as QLockFile writes it, or "      1234\n".
    const QList<QByteArray> lines = file.bytes.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    // kill takes 0 or a negative number as a process group, and a number above INT_MAX would be
    // cut by the cast to pid_t: 4294967297 would become 1. Such a lock keeps pid 0 and running
    // false, and so counts as stale.
    if (!ok || pid <= 0 || pid > INT_MAX)
        return lock;
    lock.pid = pid;
    lock.program = QString::fromUtf8(lines.value(1).trimmed().left(longestProgramName));
    lock.running = processRuns(pid);
    return lock;
}

bool removeStaleLock(const PortLock& lock)
{
    return lock.stale() && ::unlink(QFile::encodeName(lock.file).constData()) == 0;
}

QString describePortLock(const PortLock& lock)
{
    if (!lock.exists)
        return {};
    const QString file = printable(lock.file);
    // The -r for a directory hangs on the exact words describeFileKind gives, so a change of
    // wording there must be made here too.
    if (!lock.notAFile.isEmpty())
        return QStringLiteral("the lock file %1 is %2, not a lock; remove it with: sudo rm %3%1")
            .arg(file, lock.notAFile, lock.notAFile == QLatin1String("a directory") ? QStringLiteral("-r ") : QString());
    const QString program =
        lock.program.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(printable(lock.program));
    if (lock.running)
        return QStringLiteral("process %1%2 holds it (lock file %3)").arg(lock.pid).arg(program, file);
    // pid is still 0 when readPortLock found no usable number on the first line.
    if (lock.pid <= 0)
        return QStringLiteral("the lock file %1 (owner %2) names no process; remove it with: sudo rm %1")
            .arg(file, printable(lock.owner));
    return QStringLiteral("the lock file %1 (owner %2) was left by process %3%4, which no longer runs; "
                          "remove it with: sudo rm %1")
        .arg(file, printable(lock.owner))
        .arg(lock.pid)
        .arg(program);
}

} // namespace ravonel::link

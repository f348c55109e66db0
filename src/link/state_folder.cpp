/*
 * Works out where the program's state lives, keeps it private and turns device paths into folder
 * names. stateFolder reads the environment anew at each call, and the other state paths build on
 * it. A write goes from prepareStateFolder, which creates and then tightens, through
 * makePrivateFolder for the file's own folder to writeWholeFile. Device paths are resolved first,
 * so that a link and its target give one name.
 */
#include "link/state_folder.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
const QString byIdFolder = QStringLiteral("/dev/serial/by-id");

// What this user owns below folder loses group and other permissions; links
// are not followed.
void tightenContents(const QString& folder, int depth)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(native.constData(), &info) != 0 || info.st_uid != ::geteuid())
            continue;
        const bool folderEntry = S_ISDIR(info.st_mode);
        // The mask keeps the owner's bits: 0644 becomes 0600, 0755 becomes 0700.
        if ((S_ISREG(info.st_mode) || folderEntry) && (info.st_mode & 077) != 0)
            ::chmod(native.constData(), info.st_mode & 07700);
        // Starting from 2, the count reaches devices/NAME/update.log: devices is seen at 2, NAME
        // at 1, the log at 0, where the descent ends.
        if (folderEntry && depth > 0)
            tightenContents(path, depth - 1);
    }
}

QString canonical(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist, such as an unplugged adapter's;
    // the cleaned absolute path still gives it a name.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : resolved;
}
} // namespace

QString stateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/ravonel"));
}

void tightenStateFolder()
{
    const QString folder = stateFolder();
    static QString tightened;
    struct stat info {};
    if (tightened == folder || ::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    // Set only once the folder was found, so that a call before it exists does not use up the one
    // pass.
    tightened = folder;
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::chmod(QFile::encodeName(folder).constData(), info.st_mode & 07700);
    tightenContents(folder, 2);
}

bool prepareStateFolder(QString* reason)
{
    if (!makePrivateFolder(stateFolder(), reason))
        return false;
    tightenStateFolder();
    return true;
}

FileWrite writeStateFile(const QString& path, QByteArrayView content)
{
    FileWrite result;
    result.path = path;
    if (!prepareStateFolder(&result.reason) || !makePrivateFolder(QFileInfo(path).path(), &result.reason))
        return result;
    return writeWholeFile(path, content);
}

QString stableDeviceName(const QString& devicePath)
{
    if (devicePath.isEmpty())
        return {};
    const QString device = canonical(devicePath);
    const QDir byId(byIdFolder);
    // System is needed because the links lead to device nodes; with two links to one device the
    // first by name wins.
    for (const QString& name : byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo(byId.filePath(name)).canonicalFilePath() == device)
            return name;
    return {};
}

QString deviceFileName(const QString& devicePath)
{
    if (devicePath.isEmpty())
        return {};
    QString name = stableDeviceName(devicePath);
    if (name.isEmpty()) {
        const QString device = canonical(devicePath);
        // "/dev/pts/3" gives "pts_3", "/tmp/tty" gives "tmp_tty", and "/" leaves an empty name for
        // the last line to replace.
        name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device.mid(1);
        name.replace(u'/', u'_');
    }
    QString encoded = QString::fromLatin1(name.toUtf8().toPercentEncoding("+,-.:=@_"));
    // Never hidden, never "." or "..", never empty (a path that resolves to "/").
    if (encoded.startsWith(u'.'))
        encoded.replace(0, 1, QStringLiteral("%2E"));
    return encoded.isEmpty() ? QStringLiteral("%2F") : encoded;
}

QString deviceStateFolder(const QString& devicePath)
{
    return stateFolder() + QStringLiteral("/devices/") + deviceFileName(devicePath);
}

} // namespace ravonel::link

/*
 * Keeps the device path remembered for each COM number in the user's INI settings file, under the
 * keys ports/COM1 to ports/COM9. Reading and writing both check the kind and size of an existing
 * file before QSettings opens it, and a write first prepares the folder and the file's mode.
 */
#include "link/port_settings.h"
#include "link/whole_file.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr qint64 largestSettingsFile = 1 << 20;
const QString portsGroup = QStringLiteral("ports");

QString comKey(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

bool safeToRead(const QString& file)
{
    const QFileInfo info(file);
    return info.exists() && info.isFile() && info.size() <= largestSettingsFile;
}
} // namespace

bool isSafeSettingsFile(const QString& file)
{
    const QFileInfo info(file);
    // exists() follows links and is false for a dangling one too; the isSymLink test keeps such a
    // link from passing as an absent file.
    return (!info.exists() && !info.isSymLink()) || safeToRead(file);
}

bool preparePrivateSettingsFile(const QString& file)
{
    if (!makePrivateFolder(QFileInfo(file).path(), nullptr))
        return false;
    const QByteArray name = QFile::encodeName(file);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return writeWholeFile(file, {}).written;
    // The owner's bits stay as they are: 0644 becomes 0600, 0755 becomes 0700.
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::chmod(name.constData(), info.st_mode & 0700);
    return true;
}

QString userSettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ravonel/ravonel-setup.conf");
}

QMap<int, QString> readRememberedPorts(const QString& file)
{
    QMap<int, QString> paths;
    if (!safeToRead(file))
        return paths;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(portsGroup);
    for (int n = 1; n <= 9; ++n) {
        const QString path = settings.value(comKey(n)).toString();
        // A missing key reads as an empty string, which is not absolute, so that number is left
        // out of the map.
        if (QDir::isAbsolutePath(path))
            paths.insert(n, QDir::cleanPath(path));
    }
    return paths;
}

bool rememberPort(int number, const QString& path, const QString& file)
{
    if (number < 1 || number > 9 || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(file);
    // Never written through something that is not a regular file.
    if ((info.exists() && !safeToRead(file)) || !preparePrivateSettingsFile(file))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(portsGroup + u'/' + comKey(number), path);
    // Writes now, so that status() below can tell whether the write worked.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace ravonel::link

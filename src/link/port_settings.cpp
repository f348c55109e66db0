/*
 * Keeps the path of each COM port in an INI file through QSettings, checking an existing file
 * before QSettings opens it. Reading and writing share the group and the key built by comKey(),
 * such as ports/COM3, so both must change together. Each call makes its own QSettings object, and
 * no state is kept between calls.
 */
#include "link/port_settings.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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
    // exists() follows links, so a dangling link looks absent; isSymLink() keeps it from passing
    // as a new file.
    return (!info.exists() && !info.isSymLink()) || safeToRead(file);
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
        // A missing key gives an empty string, which is not absolute and is skipped like a
        // relative path.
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
    if (info.exists() && !safeToRead(file))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(portsGroup + u'/' + comKey(number), path);
    // sync() writes now, so that status() can report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace ravonel::link

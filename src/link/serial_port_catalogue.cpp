/*
 * Lists the system's serial ports with a lasting name for each and tells whether a path leads to a
 * device. Names are matched by canonical path, so a link and the node it leads to count as one
 * port.
 */
#include "link/serial_port_catalogue.h"
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <sys/stat.h>

namespace ravonel::link {

QList<SerialPortEntry> SystemSerialPorts::presentPorts() const
{
    QList<SerialPortEntry> entries;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports) {
        entries.append({port.systemLocation(), stablePathFor(port.systemLocation()), port.description(),
                        port.manufacturer(), port.serialNumber()});
    }
    return entries;
}

const SerialPortCatalogue& systemSerialPorts()
{
    static const SystemSerialPorts system;
    return system;
}

QString stablePathFor(const QString& systemPath, const QString& byIdDir)
{
    const QString target = QFileInfo(systemPath).canonicalFilePath();
    // The canonical path of something that does not exist is empty; without this return, a
    // dangling link would compare equal to it.
    if (target.isEmpty())
        return systemPath;
    const QFileInfoList links = QDir(byIdDir).entryInfoList(QDir::System | QDir::Files, QDir::Name);
    for (const QFileInfo& link : links) {
        if (link.isSymLink() && link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return systemPath;
}

bool isPresent(const QString& path, const QList<SerialPortEntry>& present)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    for (const SerialPortEntry& entry : present) {
        if (QFileInfo(entry.systemPath).canonicalFilePath() == target)
            return true;
    }
    // The prefix is tested on the resolved path, so a link elsewhere that leads to /dev/pts/3
    // passes too, provided the node exists.
    struct stat status {};
    return target.startsWith(QLatin1String("/dev/pts/"))
        && ::stat(QFile::encodeName(target).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

} // namespace ravonel::link

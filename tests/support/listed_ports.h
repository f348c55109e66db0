#pragma once
#include "link/serial_port_catalogue.h"
#include <QDir>
#include <QFile>

namespace ravonel::test {

// The serial devices present, as a test lists them.
class ListedPorts final : public link::SerialPortCatalogue {
public:
    explicit ListedPorts(QList<link::SerialPortEntry> entries = {}) : entries(std::move(entries)) {}
    QList<link::SerialPortEntry> presentPorts() const override { return entries; }

    QList<link::SerialPortEntry> entries;
};

// A stand-in for a device node (an empty regular file) named name in dir,
// with a symbolic link named linkName to it unless that is empty. Gives the
// stand-in's path.
inline QString standInDevice(const QString& dir, const QString& name, const QString& linkName = {})
{
    const QString device = QDir(dir).filePath(name);
    QFile(device).open(QIODevice::WriteOnly);
    if (!linkName.isEmpty())
        QFile::link(device, QDir(dir).filePath(linkName));
    return device;
}

} // namespace ravonel::test

#pragma once
#include <QList>
#include <QString>

namespace ravonel::link {

// A serial device that is present, as the port choice and `ravonelctl ports`
// show it.
struct SerialPortEntry {
    QString systemPath;   // /dev/ttyUSB0
    QString stablePath;   // its /dev/serial/by-id/... name, else systemPath
    QString description;  // "FT232R USB UART"
    QString manufacturer;
    QString serialNumber;
};

// The serial devices present. The program asks the system; tests fill a
// list of their own.
class SerialPortCatalogue {
public:
    virtual ~SerialPortCatalogue() = default;
    virtual QList<SerialPortEntry> presentPorts() const = 0;
};

// QSerialPortInfo::availablePorts() with stable names from /dev/serial/by-id.
class SystemSerialPorts final : public SerialPortCatalogue {
public:
    QList<SerialPortEntry> presentPorts() const override;
};

const SerialPortCatalogue& systemSerialPorts();

// The symbolic link in byIdDir that leads to systemPath (the first by name),
// else systemPath itself.
QString stablePathFor(const QString& systemPath, const QString& byIdDir = QStringLiteral("/dev/serial/by-id"));

// Whether path leads to a device that is there: one of the present serial
// devices, or a pseudo-terminal (the emulated adapter), which the system's
// list of serial devices never holds.
bool isPresent(const QString& path, const QList<SerialPortEntry>& present);

} // namespace ravonel::link

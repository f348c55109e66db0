#pragma once
#include "link/port_map.h"
#include "link/serial_port_catalogue.h"
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace ravonel::cli {

// What `ravonelctl ports` reports, as data: any output form is built from it.
struct ComAssignment {
    int number;
    QString path;
    bool present;
    bool staleLock = false; // its lock file names a process that no longer runs
};

struct PortListing {
    QList<ComAssignment> assignments; // COM1 to COM9
    QList<link::SerialPortEntry> devices;
};

PortListing listPorts(const link::PortMap& map, const link::SerialPortCatalogue& catalogue);

// "COM1=/dev/ttyS0 absent" for each COM number (" stale lock" after a port
// whose lock file was left by a process that no longer runs), then one line
// per device:
// PATH system=SYSTEM-PATH description="..." maker="..." serial="...".
QStringList formatPortListing(const PortListing& listing);

// The same for --json: {"COM1": {"path": ..., "present": ...}, ...,
// "devices": [{"path", "system", "description", "maker", "serial"}]}.
QJsonObject jsonOfPortListing(const PortListing& listing);

} // namespace ravonel::cli

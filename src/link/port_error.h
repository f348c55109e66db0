#pragma once
#include "link/device_access.h"
#include <QString>

namespace ravonel::link {

// The closed set of reasons a serial device operation fails. The link layer
// itself only answers true or false, as its callers expect; the reason is
// kept so that a command-line tool or a test can tell the user why.
enum class PortError {
    None,
    NoSuchDevice,     // the device path does not exist (or COMn has no path)
    PermissionDenied, // the user may not open the device: not in group dialout
    Busy,             // another program holds the port
    StaleLock,        // a lock file left by a process that no longer runs, which we may not remove
    UpdateRunning,    // a firmware update in another process owns the port
    NotATerminal,     // the path exists but is not a serial device
    SettingsRejected, // the driver refused a line setting (speed, framing, queues)
    SpeedRefused,     // the driver kept another speed than the one asked (read back after the change)
    WriteFailed,      // a write failed or did not finish within the write time-out
    ReadFailed,       // a read failed: the device vanished or hung up
    NotOpen,          // an operation on a closed port
};

// A sentence for the user naming the path and the reason, in English; the
// GUI shows its own Japanese messages and never this text. Permission denied
// names the group that owns the device, and says to join it only when the
// user is not in it and the group may use the device.
QString describePortError(PortError error, const QString& path);
// The permission-denied sentence for the device at where, given who may open it.
QString describeDeniedAccess(const QString& where, const std::optional<DeviceAccess>& access);

} // namespace ravonel::link

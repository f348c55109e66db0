#pragma once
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
    WriteFailed,      // a write failed or did not finish within the write time-out
    ReadFailed,       // a read failed: the device vanished or hung up
    NotOpen,          // an operation on a closed port
};

// A sentence for the user naming the path and the reason, in English; the
// GUI shows its own Japanese messages and never this text.
QString describePortError(PortError error, const QString& path);

} // namespace ravonel::link

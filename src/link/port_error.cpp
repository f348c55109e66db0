#include "link/port_error.h"
#include "link/printable_text.h"
#include "link/update_record.h"

namespace ravonel::link {

QString describePortError(PortError error, const QString& path)
{
    const QString where = path.isEmpty() ? QStringLiteral("the port") : path;
    switch (error) {
    case PortError::None:
        return QStringLiteral("%1: no error").arg(where);
    case PortError::NoSuchDevice:
        return path.isEmpty() ? QStringLiteral("no device path is set for this port")
                              : QStringLiteral("%1: no such device").arg(where);
    case PortError::PermissionDenied:
        return QStringLiteral("%1: permission denied; add your user to the group 'dialout' "
                              "(sudo usermod -aG dialout $USER) and log in again")
            .arg(where);
    case PortError::Busy:
        return QStringLiteral("%1: the port is held by another program").arg(where);
    case PortError::StaleLock:
        return QStringLiteral("%1: the port's lock file is held by no running program").arg(where);
    case PortError::UpdateRunning:
        if (const std::optional<RunningUpdate> running = runningUpdateOn(path))
            return QStringLiteral("%1: a firmware update is running (process %2); it owns the port until the "
                                  "adapter's final answer (its note: %3)")
                .arg(where)
                .arg(running->pid)
                .arg(printable(running->note));
        return QStringLiteral("%1: a firmware update was running").arg(where);
    case PortError::NotATerminal:
        return QStringLiteral("%1: not a serial device").arg(where);
    case PortError::SettingsRejected:
        return QStringLiteral("%1: the driver refused the line settings").arg(where);
    case PortError::WriteFailed:
        return QStringLiteral("%1: writing failed").arg(where);
    case PortError::ReadFailed:
        return QStringLiteral("%1: reading failed; the device may have gone").arg(where);
    case PortError::NotOpen:
        return QStringLiteral("%1: the port is not open").arg(where);
    }
    return where;
}

} // namespace ravonel::link

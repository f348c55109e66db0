/*
 * Turns a PortError and a device path into one English sentence for the user. The reason alone
 * picks the sentence in most cases; for a denied permission or a running update, deviceAccess or
 * runningUpdateOn is asked at the time of the call, so the details are those found then, not those
 * of the moment the operation failed.
 */
#include "link/port_error.h"
#include "link/device_access.h"
#include "link/printable_text.h"
#include "link/update_record.h"

namespace ravonel::link {

QString describeDeniedAccess(const QString& where, const std::optional<DeviceAccess>& access)
{
    if (!access)
        return QStringLiteral("%1: permission denied").arg(where);
    const QString group = printable(access->group);
    // Joining the group is advised where it would help: the user is outside it and the group may
    // use the device. A member who is still refused gets the owner, group and mode instead.
    if (!access->userInGroup && access->groupGrantsAccess())
        return QStringLiteral("%1: permission denied; add your user to the group '%2' "
                              "(sudo usermod -aG %2 $USER) and log in again")
            .arg(where, group);
    // The mode is shown in octal, padded to four digits: octal 660 prints as 0660.
    return QStringLiteral("%1: permission denied (owner %2, group %3, mode %4)")
        .arg(where, printable(access->owner), group, QString::number(access->mode, 8).rightJustified(4, u'0'));
}

QString describePortError(PortError error, const QString& path)
{
    // The printable form is for the sentence; the lookups below take the raw path, since an
    // escaped one could name another file.
    const QString where = path.isEmpty() ? QStringLiteral("the port") : printable(path);
    switch (error) {
    case PortError::None:
        return QStringLiteral("%1: no error").arg(where);
    case PortError::NoSuchDevice:
        return path.isEmpty() ? QStringLiteral("no device path is set for this port")
                              : QStringLiteral("%1: no such device").arg(where);
    case PortError::PermissionDenied:
        return describeDeniedAccess(where, deviceAccess(path));
    case PortError::Busy:
        return QStringLiteral("%1: the port is held by another program").arg(where);
    case PortError::StaleLock:
        return QStringLiteral("%1: the port's lock file is held by no running program").arg(where);
    case PortError::UpdateRunning:
        // The update may have ended since the error was set; with no process left to name, the
        // sentence falls back to the past tense.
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
    case PortError::SpeedRefused:
        return QStringLiteral("%1: the port cannot run at the speed asked").arg(where);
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

/*
 * Picks the settings to keep, from the caller's copy or from a new reading of the adapter, and
 * hands them to writeBackup(); a skipped or failed reading returns before any file is made.
 */
#include "settings/automatic_backup.h"
#include "settings/session.h"

namespace ravonel::settings {

AutomaticBackup writeAutomaticBackup(link::AdapterSession& session, DeviceSettings* copy, const QDateTime& when,
                                     BackupOperation operation, const link::StepProgress& readProgress)
{
    AutomaticBackup backup;
    if (session.deviceState() != link::AdapterNormal || (copy && copy->romText.isEmpty()))
        return backup;
    DeviceSettings fresh;
    const DeviceSettings* contents = copy ? copy : &fresh;
    // The || stops early: while settingsMayDiffer() is false, the copy counts as read with no
    // command sent. A null copy means a full reading into fresh.
    const bool read = !copy ? readAllSettings(session.exchange, fresh, &backup.read, readProgress)
                            : !session.settingsMayDiffer() || readCopyAnew(session, *copy, &backup.read, readProgress);
    if (!read) {
        backup.result = AutomaticBackup::Result::ReadFailed;
        return backup;
    }
    backup.settings = *contents;
    const BackupWrite written = writeBackup(*contents, when, {operation, session.port(), session.devicePath()});
    backup.result = written.written ? AutomaticBackup::Result::Written : AutomaticBackup::Result::WriteFailed;
    backup.path = written.path;
    backup.error = written.error;
    return backup;
}

} // namespace ravonel::settings

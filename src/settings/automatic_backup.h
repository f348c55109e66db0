#pragma once
#include "link/adapter_session.h"
#include "settings/backup_store.h"
#include "settings/read_settings.h"

namespace ravonel::settings {

// The one rule by which both programs keep the settings in an automatic
// backup before an action erases them (the reset, the firmware update).
// Nothing while the adapter is not in normal operation (an unfinished
// update leaves nothing to read). The program's copy when it has one that
// matches the adapter; otherwise the adapter read anew, since a write that
// failed may have left in the copy a value the adapter refused. A copy read
// anew is replaced by what was read.
struct AutomaticBackup {
    enum class Result { Written, Skipped, ReadFailed, WriteFailed };
    Result result = Result::Skipped;
    QString path;     // the file written, or the one that could not be
    QString error;    // why it could not be written
    ReadFailure read; // why reading the adapter failed
    DeviceSettings settings; // what the backup holds (Written and WriteFailed)
};

// The backup records operation and the session's port and device.
AutomaticBackup writeAutomaticBackup(link::AdapterSession& session, DeviceSettings* copy, const QDateTime& when,
                                     BackupOperation operation, const link::StepProgress& readProgress = {});

} // namespace ravonel::settings

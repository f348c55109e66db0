#pragma once
#include "cli/link_stack.h"
#include "settings/backup_store.h"

// reset, update and apply --atomic: the adapter's settings kept in an
// automatic backup before the command changes them.
namespace ravonel::cli {

struct AutomaticBackup {
    QString shown;                     // the path written, quoted for a message; empty when none was
    QString path;                      // the same as it is
    bool read = false;                 // settings holds every register the adapter had
    settings::DeviceSettings settings; // what was read
};

// Reads every register and writes them to the backup folder, by the rule
// both programs share (settings/automatic_backup.h). Skipped under
// --no-backup and when the adapter reports an unfinished update (there is
// nothing to read). A backup that
// cannot be read or written never stops the command: one warning on
// standard error names the path and the reason.
AutomaticBackup writeAutomaticBackup(LinkStack& stack, settings::BackupOperation operation);

// The same for settings already read. Under --json the document's "backup"
// is the path written.
QString keepAutomaticBackup(LinkStack& stack, const settings::DeviceSettings& current,
                            settings::BackupOperation operation);

} // namespace ravonel::cli

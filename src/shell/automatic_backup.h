#pragma once

#include "settings/backup_store.h"
#include "shell/adapter_commands.h"
#include <QString>

class QWidget;

namespace ravonel::settings {
class DeviceSettings;
}

namespace ravonel::shell {

// Before "初期値に戻す" and the firmware update: the program's copy of the
// settings (read at start-up, kept current by each "登録") goes into the
// automatic backups by the rule ravonelctl shares (settings/automatic_backup.h):
// read anew from the adapter when a write failed, nothing while the adapter
// reports an unfinished update. A backup that cannot be read or written
// never stops the action: one message says so. The path written; empty
// when there is none.
QString writeAutomaticBackup(const AdapterCommands& commands, settings::DeviceSettings& copy,
                             settings::BackupOperation operation, QWidget* parent);

} // namespace ravonel::shell

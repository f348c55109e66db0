#pragma once

#include "settings/backup_store.h"
#include <QString>

class QWidget;

namespace ravonel::shell {

struct AppContext;

// Before "初期値に戻す" and the firmware update: the program's copy of the
// settings (read at start-up, kept current by each "登録") goes into the
// automatic backups (settings/backup_store.h). Nothing is written while the
// adapter reports an unfinished update (there was nothing to read). A
// backup that cannot be written never stops the action: one message names
// the file and the reason. The path written; empty when there is none.
QString writeAutomaticBackup(AppContext& context, settings::BackupOperation operation, QWidget* parent);

} // namespace ravonel::shell

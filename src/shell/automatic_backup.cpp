#include "shell/automatic_backup.h"
#include "settings/backup_store.h"
#include "shell/app_context.h"
#include <QCoreApplication>
#include <QDir>

namespace ravonel::shell {

QString writeAutomaticBackup(AppContext& context, settings::BackupOperation operation, QWidget* parent)
{
    if (context.deviceState() != link::AdapterNormal || context.settings.romText.isEmpty())
        return QString();
    const settings::BackupWrite backup = settings::writeBackup(
        context.settings, QDateTime::currentDateTime(),
        {operation, context.connection.comPortNumber, context.serial.lastPath()});
    if (backup.written)
        return backup.path;
    context.messages.show(parent, errorTitle(),
                          QCoreApplication::translate("AutomaticBackup",
                                                      "設定の自動バックアップ %1 を書き込めませんでした。\r"
                                                      "（%2）\r処理は続けます。")
                              .arg(QDir::toNativeSeparators(backup.path), backup.error),
                          MessageStyle::OkExclamation);
    return QString();
}

} // namespace ravonel::shell

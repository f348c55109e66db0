#include "shell/automatic_backup.h"
#include "settings/automatic_backup.h"
#include "settings/device_settings.h"
#include "shell/message_boxes.h"
#include <QCoreApplication>
#include <QDir>

namespace ravonel::shell {

QString writeAutomaticBackup(const AdapterCommands& commands, settings::DeviceSettings& copy,
                             settings::BackupOperation operation, QWidget* parent)
{
    const settings::AutomaticBackup backup =
        settings::writeAutomaticBackup(commands.session, &copy, QDateTime::currentDateTime(), operation);
    switch (backup.result) {
    case settings::AutomaticBackup::Result::Written:
        return backup.path;
    case settings::AutomaticBackup::Result::Skipped:
        break;
    case settings::AutomaticBackup::Result::ReadFailed:
        showCommandError(commands, parent);
        break;
    case settings::AutomaticBackup::Result::WriteFailed:
        commands.messages.show(parent, errorTitle(),
                               QCoreApplication::translate("AutomaticBackup",
                                                           "設定の自動バックアップ %1 を書き込めませんでした。\r"
                                                           "（%2）\r処理は続けます。")
                                   .arg(QDir::toNativeSeparators(backup.path), backup.error),
                               MessageStyle::OkExclamation);
        break;
    }
    return QString();
}

} // namespace ravonel::shell

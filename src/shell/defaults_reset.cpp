#include "shell/defaults_reset.h"
#include "shell/adapter_finder.h"
#include "shell/automatic_backup.h"
#include "shell/main_menu.h"
#include "shell/reset_window.h"
#include "shell/window_entry.h"
#include "settings/reset_history.h"
#include <QDir>

namespace ravonel::shell {

void DefaultsReset::run()
{
    AppContext& c = context_;
    if (c.deviceState() == link::UpdateUnfinished) {
        showUpdateIncomplete(c.messages, &menu_);
        return;
    }
    const MessageAnswer answer =
        c.messages.show(&menu_, MainMenu::tr("初期値に戻す"),
                        MainMenu::tr("Ravonelの設定内容を初期値に戻します。\r"
                           "（ただし、短縮ﾀﾞｲﾔﾙ、ｉ･ﾅﾝﾊﾞｰ電話番号、自己ｱﾄﾞﾚｽ、\r"
                           "\u3000自己ｻﾌﾞｱﾄﾞﾚｽ、契約者回線番号、着信転送先ｱﾄﾞﾚｽ、\r"
                           "\u3000着信転送元ｱﾄﾞﾚｽ、着信転送元ｻﾌﾞｱﾄﾞﾚｽおよび通信\r"
                           "\u3000記録は初期化しません。）"),
                        MessageStyle::OkCancelExclamation);
    if (answer != MessageAnswer::Ok)
        return;
    const QString backup =
        writeAutomaticBackup(c.adapterCommands(), c.settings, settings::BackupOperation::BeforeReset, &menu_);

    bool reset = false;
    if (const std::unique_ptr<ResetWindow> window = buildWindowAs<ResetWindow>(c, QStringLiteral("INITIAL"), &menu_)) {
        window->run();
        reset = window->result() != settings::FactoryResetResult::ResetRefused;
        // The history is the user's record, not the program's work: a
        // history that cannot be kept is said on standard error only.
        QString error;
        if (!settings::recordResetInHistory(QStringLiteral("ravonel-setup"), c, window->romBefore(),
                                            window->result(), c.settings, backup, &error))
            qWarning("ravonel-setup: the history could not be kept: %s", qPrintable(error));
    }
    // A word after the work: where the settings from before the reset are.
    if (reset && c.deviceState() == link::AdapterNormal) {
        const QString done = MainMenu::tr("Ravonelの設定内容を初期値に戻しました。");
        c.messages.show(&menu_, MainMenu::tr("初期値に戻す"),
                        backup.isEmpty() ? done
                                         : done + u'\r'
                                 + MainMenu::tr("戻す前の設定は自動バックアップ %1 にあります。")
                                       .arg(QDir::toNativeSeparators(backup)),
                        MessageStyle::Ok);
    }

    if (c.deviceState() == link::UpdateUnfinished) {
        // As at start-up: only the update is left.
        menu_.lockForUnfinishedUpdate();
        showUpdateIncomplete(c.messages, &menu_);
    } else if (c.deviceState() == link::NoAdapter) {
        // The line to the adapter broke: the menu is not left in place as if
        // the adapter were still there.
        finder_.returnToPortChoice();
    }
}

} // namespace ravonel::shell

#include "shell/file_editing.h"
#include "settings/backup_store.h"
#include "shell/center_on_screen.h"
#include "shell/main_menu.h"
#include "shell/screen.h"
#include "shell/window_entry.h"
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace ravonel::shell {

bool FileEditing::start(const QString& path, const settings::DeviceSettings& record)
{
    AppContext& c = context_;
    if (c.serial.isOpen()) {
        closeAllScreens();
        if (c.deviceState() == link::AdapterNormal && !shutdown_.askToStore())
            return false;
        c.serial.closePort();
    }
    c.settings = record;
    // No adapter: nothing may look for one, and no window is locked by its state.
    c.startFileMode(path);
    for (QPushButton* button : menu_.findChildren<QPushButton*>())
        button->setEnabled(true);
    for (const QString& name : buttonsNeedingAdapter(c.windows, menu_.objectName()))
        if (QPushButton* adapterOnly = menu_.button(name))
            adapterOnly->setEnabled(false);
    if (auto* restore = menu_.findChild<QAction*>(QStringLiteral("INIT_F")))
        restore->setEnabled(false);
    menu_.setWindowTitle(MainMenu::tr("Ravonel設定ユーティリティ - %1").arg(QFileInfo(path).fileName()));
    if (!menu_.isVisible())
        centerOnScreen(&menu_);
    menu_.show();
    bringToForeground(&menu_);
    return true;
}

bool FileEditing::leave()
{
    AppContext& c = context_;
    if (!c.editedFileChanged())
        return true;
    const QString shownPath = QDir::toNativeSeparators(c.editedFile());
    const MessageAnswer answer = c.messages.show(&menu_, MainMenu::tr("保存"),
                                                 MainMenu::tr("変更した設定をファイル %1 に保存しますか？").arg(shownPath),
                                                 MessageStyle::YesNoCancelExclamation);
    if (answer == MessageAnswer::No)
        return true;
    if (answer != MessageAnswer::Yes)
        return false;
    QString error;
    if (!settings::writeSettingsFile(c.editedFile(), c.settings, error)) {
        c.messages.show(&menu_, errorTitle(), MainMenu::tr("ファイル %1 に保存できませんでした。\r（%2）").arg(shownPath, error),
                        MessageStyle::OkExclamation);
        return false;
    }
    c.markFileSaved();
    return true;
}

} // namespace ravonel::shell

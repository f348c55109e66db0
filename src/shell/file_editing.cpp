// Editing a settings file with no adapter attached.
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

// Switches the menu from the adapter to a file. When the user declines at askToStore, this returns
// false before it has touched the port or the context's settings, though closeScreens has already
// run.
bool MainMenu::startEditing(const QString& path, const settings::DeviceSettings& record)
{
    AppContext& c = context_;
    if (c.serial.isOpen()) {
        closeScreens();
        // Asked before closePort, while the adapter can still be reached.
        if (c.deviceState() == link::AdapterNormal && !askToStore())
            return false;
        c.serial.closePort();
    }
    c.settings = record;
    // Absolute, so that leaveEditedFile writes to the same file even if the working directory
    // changes.
    c.editedFile = QFileInfo(path).absoluteFilePath();
    c.editedFileChanged = false;
    c.settingsMayDiffer = false;
    // No adapter: nothing may look for one, and no window is locked by its state.
    c.deviceState() = link::NoAdapter;
    // Enabling all buttons first clears locks left by an earlier state, such as
    // lockForUnfinishedUpdate; in the reverse order the adapter-only buttons below would be
    // enabled again.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(true);
    for (const QString& name : buttonsNeedingAdapter(c.windows, objectName()))
        if (QPushButton* adapterOnly = button(name))
            adapterOnly->setEnabled(false);
    if (auto* restore = findChild<QAction*>(QStringLiteral("INIT_F")))
        restore->setEnabled(false);
    setWindowTitle(tr("Ravonel設定ユーティリティ - %1").arg(QFileInfo(path).fileName()));
    // A menu already on the screen stays where the user put it.
    if (!isVisible())
        centerOnScreen(this);
    show();
    bringToForeground(this);
    return true;
}

// True lets the caller go on: nothing was changed, the user declined to save, or the file was
// written. After a cancel or a failed write the changed flag stays set, so the question comes up
// again.
bool MainMenu::leaveEditedFile()
{
    AppContext& c = context_;
    if (!c.editedFileChanged)
        return true;
    const QString shownPath = QDir::toNativeSeparators(c.editedFile);
    const MessageAnswer answer = c.messages.show(this, tr("保存"),
                                                 tr("変更した設定をファイル %1 に保存しますか？").arg(shownPath),
                                                 MessageStyle::YesNoCancelExclamation);
    if (answer == MessageAnswer::No)
        return true;
    if (answer != MessageAnswer::Yes)
        return false;
    QString error;
    if (!settings::writeSettingsFile(c.editedFile, c.settings, error)) {
        c.messages.show(this, errorTitle(), tr("ファイル %1 に保存できませんでした。\r（%2）").arg(shownPath, error),
                        MessageStyle::OkExclamation);
        return false;
    }
    c.editedFileChanged = false;
    return true;
}

} // namespace ravonel::shell

/*
 * Switches the main menu between a connected adapter and the record of a settings file. start
 * closes an open port, puts the record into the shared AppContext and begins file mode;
 * returnToAdapter ends that mode, clears the record and connects again. save and saveAs write
 * through writeTo, as does leave when the user agrees to keep unsaved edits. The mode and the path
 * live in the context, so showEditedFile has to run after they change, or the caption and the
 * menu's line would name the wrong state.
 */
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
        // The screens close before the question is asked, so a cancelled start leaves the port
        // open but the screens closed.
        closeAllScreens();
        if (c.deviceState() == link::AdapterNormal
            && !shutdown_.askToStore(MainMenu::tr("ファイルを編集するため、本体との接続を終えます。")))
            return false;
        c.serial.closePort();
    }
    c.settings = record;
    // No adapter: nothing may look for one, and no window is locked by its state.
    c.startFileMode(path);
    // An earlier adapter state may have left buttons disabled, so all are enabled first; the next
    // loop then disables those that need an adapter. The reverse order would undo that.
    for (QPushButton* button : menu_.findChildren<QPushButton*>())
        button->setEnabled(true);
    for (const QString& name : buttonsNeedingAdapter(c.windows, menu_.objectName()))
        if (QPushButton* adapterOnly = menu_.button(name))
            adapterOnly->setEnabled(false);
    if (auto* restore = menu_.findChild<QAction*>(QStringLiteral("INIT_F")))
        restore->setEnabled(false);
    showEditedFile();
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
    // Cancel and a failed write both give false, which keeps the caller in file mode with the
    // edits still in the context.
    return answer == MessageAnswer::Yes && writeTo(c.editedFile(), false);
}

bool FileEditing::writeTo(const QString& path, bool sayWhere)
{
    AppContext& c = context_;
    const QString shownPath = QDir::toNativeSeparators(path);
    QString error;
    if (!settings::writeSettingsFile(path, c.settings, error)) {
        c.messages.show(&menu_, errorTitle(), MainMenu::tr("ファイル %1 に保存できませんでした。\r（%2）").arg(shownPath, error),
                        MessageStyle::OkExclamation);
        return false;
    }
    // Reached only after a successful write, so a failed one does not mark the edits as saved.
    c.markFileSaved();
    if (sayWhere)
        c.messages.show(&menu_, MainMenu::tr("ファイルに保存"), MainMenu::tr("設定をファイル %1 に保存しました。").arg(shownPath),
                        MessageStyle::Ok);
    return true;
}

bool FileEditing::save()
{
    return context_.editingFile() && writeTo(context_.editedFile(), true);
}

bool FileEditing::saveAs()
{
    AppContext& c = context_;
    if (!c.editingFile() || !c.files)
        return false;
    const QString path = c.files->saveSettingsFile(&menu_, QFileInfo(c.editedFile()).fileName());
    // An empty path means no file was chosen; the edited file then stays the same.
    if (path.isEmpty() || !writeTo(path, true))
        return false;
    c.startFileMode(path); // the file saved is the one edited from now on
    showEditedFile();
    return true;
}

void FileEditing::returnToAdapter()
{
    AppContext& c = context_;
    if (!c.editingFile() || !leave())
        return;
    // File mode must end before showEditedFile runs below, since that call reads editingFile() to
    // choose the plain caption and the empty line.
    c.leaveFileMode();
    c.settings = {};
    for (QPushButton* button : menu_.findChildren<QPushButton*>())
        button->setEnabled(true);
    if (auto* restore = menu_.findChild<QAction*>(QStringLiteral("INIT_F")))
        restore->setEnabled(true);
    showEditedFile();
    menu_.connectToDevice();
}

void FileEditing::showEditedFile()
{
    AppContext& c = context_;
    const QString name = QFileInfo(c.editedFile()).fileName();
    menu_.setWindowTitle(c.editingFile() ? MainMenu::tr("Ravonel設定ユーティリティ - %1").arg(name)
                                         : MainMenu::tr("Ravonel設定ユーティリティ"));
    menu_.showEditingLine(c.editingFile() ? MainMenu::tr("ファイル %1 を編集しています（本体には接続していません）。")
                                                .arg(QDir::toNativeSeparators(c.editedFile()))
                                          : QString());
}

} // namespace ravonel::shell

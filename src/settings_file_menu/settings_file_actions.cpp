/*
 * Carries out the menu's commands on settings files: save the adapter's settings, restore them
 * from a file, and open a file for editing. Saving and restoring need an adapter that is ready,
 * and they read its registers anew when the program's copy may differ from it. Restoring ends by
 * opening the preview window, which does the writing; editing hands the loaded record to the main
 * menu. An empty path from the file dialog ends a command without a message.
 */
#include "settings_file_menu/settings_file_actions.h"
#include "settings_file_menu/file_loading.h"
#include "settings_file_menu/problem_text.h"
#include "settings_file_menu/restore_window.h"
#include "settings_file_menu/window_pages.h"
#include "settings/backup_store.h"
#include "settings/session.h"
#include "shell/main_menu.h"
#include "shell/splash_window.h"
#include "shell/window_entry.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>

namespace ravonel::settings_file_menu {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("SettingsFiles", source);
}

// Saving and restoring start with this test. While a file is being edited the settings at hand are
// not the adapter's, so an open port alone is not enough. editFile does without the test because
// it needs no adapter.
bool adapterRead(const shell::AppContext& c)
{
    return !c.editingFile() && c.serial.isOpen() && c.deviceState() == link::AdapterNormal;
}

// Reads every register anew, with the splash the start-up shows.
bool readAnew(shell::AppContext& c, QWidget* parent)
{
    // The splash has no parent, so the unique_ptr is its sole owner and deletes it on return.
    const std::unique_ptr<shell::SplashWindow> splash =
        shell::buildWindowAs<shell::SplashWindow>(c, QStringLiteral("KIDOU"), nullptr);
    splash->show();
    const bool read = settings::readCopyAnew(c, c.settings);
    // Hidden before an error is shown, so that the splash does not stand in front of the message.
    splash->hide();
    if (!read)
        shell::showCommandError(c, parent);
    return read;
}

void showProblem(shell::AppContext& c, QWidget* parent, const QString& path, const settings::FileProblem& problem)
{
    c.messages.show(parent, shell::errorTitle(), describeProblem(c, path, problem), shell::MessageStyle::OkExclamation);
}

} // namespace

// The text ends by saying that nothing was written, so it fits only problems found before the
// first write.
QString describeProblem(const shell::AppContext& c, const QString& path, const settings::FileProblem& problem)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString reason = problemReason(problem, c, windowPages(c.windows));
    if (problem.line > 0)
        return text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイル %1 の %2 行目：\r%3\r何も書き込んでいません。"))
            .arg(file)
            .arg(problem.line)
            .arg(reason);
    return text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイル %1：\r%2\r何も書き込んでいません。")).arg(file, reason);
}

void saveToFile(shell::AppContext& c, QWidget* menu)
{
    if (!adapterRead(c))
        return;
    // The proposed name carries the ROM version and the date; with year, month and day in that
    // order, names for the same version sort by date.
    const QString proposed = QStringLiteral("ravonel-%1-%2.txt")
                                 .arg(settings::romVersionForName(c.settings),
                                      QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString path = c.files->saveSettingsFile(menu, proposed);
    if (path.isEmpty())
        return;
    // Comes after the file dialog, so cancelling there costs no reading of the adapter. A failed
    // reading has shown its own error and no file is written.
    if (c.settingsMayDiffer() && !readAnew(c, menu))
        return;
    QString error;
    if (!settings::writeSettingsFile(path, c.settings, error)) {
        c.messages.show(menu, shell::errorTitle(),
                        text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイル %1 に保存できませんでした。\r（%2）"))
                            .arg(QDir::toNativeSeparators(path), error),
                        shell::MessageStyle::OkExclamation);
        return;
    }
    c.messages.show(menu, text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルに保存")),
                    text(QT_TRANSLATE_NOOP("SettingsFiles", "本体の設定をファイル %1 に保存しました。"))
                        .arg(QDir::toNativeSeparators(path)),
                    shell::MessageStyle::Ok);
}

// The steps run from cheap to costly: the file is loaded and checked before the adapter is read
// again, so a bad file is reported without that wait. Nothing is sent to change the adapter here;
// that is left to the window's write button.
void restoreFromFile(shell::AppContext& c, QWidget* menu)
{
    if (!adapterRead(c))
        return;
    const QString path = c.files->openSettingsFile(menu, text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルから復元")));
    if (path.isEmpty())
        return;
    settings::SettingsFile file;
    settings::FileProblem problem;
    if (!loadSettingsFile(path, file, problem)) {
        showProblem(c, menu, path, problem);
        return;
    }
    // The preview compares with what the adapter holds.
    if (c.settingsMayDiffer() && !readAnew(c, menu))
        return;
    RestorePreview preview;
    // Refuses a file that parses well but does not suit this adapter, such as one with a value its
    // ROM does not take.
    if (!previewRestore(file, c.settings, windowPages(c.windows), preview, problem)) {
        showProblem(c, menu, path, problem);
        return;
    }
    if (preview.writes.isEmpty()) {
        c.messages.show(menu, text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルから復元")),
                        text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイル %1 の設定は本体と同じです。\r書き込むものはありません。"))
                            .arg(QDir::toNativeSeparators(path)),
                        shell::MessageStyle::Ok);
        return;
    }
    QWidget* built = shell::buildWindow(c, QLatin1String(restoreWindowName), menu);
    // The window is built by name and comes back as a plain QWidget. If it is of another type it
    // is deleted here, since nobody else would show or close it; deleting a null pointer does
    // nothing.
    auto* window = qobject_cast<RestoreWindow*>(built);
    if (!window) {
        delete built;
        return;
    }
    // The preview goes in before the window opens, so the user does not see an empty list.
    window->setPreview(path, preview);
    window->openFromMenu();
}

void editFile(shell::AppContext& c, QWidget* menu)
{
    // Editing is run by the main menu, so with another widget as parent there is nothing to hand
    // the file to.
    auto* mainMenu = qobject_cast<shell::MainMenu*>(menu);
    if (!mainMenu)
        return;
    const QString path =
        c.files->openSettingsFile(menu, text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイルを開いて編集")));
    if (path.isEmpty())
        return;
    settings::DeviceSettings record;
    settings::FileProblem problem;
    // Loading comes before the question about unsaved edits: a file that cannot be opened leaves
    // the one being edited as it is.
    if (!loadEditableFile(path, record, problem)) {
        // Worded apart from describeProblem, whose closing line about writing has no meaning when
        // a file is just opened.
        const QString reason = problemReason(problem, c, windowPages(c.windows));
        c.messages.show(menu, shell::errorTitle(),
                        text(QT_TRANSLATE_NOOP("SettingsFiles", "ファイル %1 は開けません。\r%2"))
                            .arg(QDir::toNativeSeparators(path),
                                 problem.line > 0 ? text(QT_TRANSLATE_NOOP("SettingsFiles", "%1 行目：%2"))
                                                        .arg(problem.line)
                                                        .arg(reason)
                                                  : reason),
                        shell::MessageStyle::OkExclamation);
        return;
    }
    // Another file while one is edited: its unsaved edits first.
    if (c.editingFile() && !mainMenu->leaveEditedFile())
        return;
    mainMenu->startEditing(path, record);
}

// The three functions are matched to the struct's members by position, in the order save, restore,
// edit. They hold a reference to the context, which must outlive them.
shell::AppContext::SettingsFileActions settingsFileActions(shell::AppContext& context)
{
    return {[&context](QWidget* menu) { saveToFile(context, menu); },
            [&context](QWidget* menu) { restoreFromFile(context, menu); },
            [&context](QWidget* menu) { editFile(context, menu); }};
}

} // namespace ravonel::settings_file_menu

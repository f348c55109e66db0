#pragma once
#include "settings/settings_file.h"
#include "shell/app_context.h"

// The settings-file menu of the main menu: "ファイルに保存", "ファイルから復元"
// and "ファイルを開いて編集".
namespace ravonel::settings_file_menu {

// The object name of the restore preview's row in the window registry.
inline constexpr const char* restoreWindowName = "FileRestore";

// Saves what the adapter holds into a chosen file, byte for byte what
// "ravonelctl read" prints; reads the adapter anew first when the copy may
// differ from it.
void saveToFile(shell::AppContext& context, QWidget* menu);
// Checks a chosen file as "ravonelctl apply" does and opens the preview of
// what it would change; a file equal to the adapter is said so.
void restoreFromFile(shell::AppContext& context, QWidget* menu);
// Edits a chosen file's record with no adapter (shell::MainMenu::startEditing);
// while a file is edited, another one, once the unsaved edits are saved or
// given up.
void editFile(shell::AppContext& context, QWidget* menu);

shell::AppContext::SettingsFileActions settingsFileActions(shell::AppContext& context);

// "ファイル … の 12 行目：" with the reason as the settings windows name it
// (problemReason), as a message shows it.
QString describeProblem(const shell::AppContext& context, const QString& path, const settings::FileProblem& problem);

} // namespace ravonel::settings_file_menu

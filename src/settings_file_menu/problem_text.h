#pragma once
#include "settings/settings_file.h"
#include "settings_file_menu/register_places.h"
#include "shell/window_entry.h"
#include <QString>

namespace ravonel::shell {
struct AppContext;
}

// A settings file's problem as the desktop tells it, in the reader's
// language: the setting by the window and caption that show it (never the
// register's name), the value the file has, what the setting takes on this
// ROM, and what to do about it.
namespace ravonel::settings_file_menu {

// The window registry's caption of a window, by its object name.
QString windowCaption(shell::WindowTable windows, const QString& window);

// The reason, one or two lines joined by CR: what is wrong, then the remedy.
QString problemReason(const settings::FileProblem& problem, const shell::AppContext& context,
                      const WindowPages& pages);

} // namespace ravonel::settings_file_menu

#pragma once
#include "settings_file_menu/register_places.h"
#include "shell/window_entry.h"

namespace ravonel::settings_file_menu {

// The settings pages of the window registry with the tables they show.
WindowPages windowPages(shell::WindowTable table);

} // namespace ravonel::settings_file_menu

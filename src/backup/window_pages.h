#pragma once
#include "backup/register_places.h"
#include "shell/window_entry.h"

namespace ravonel::backup {

// The settings pages of the window registry with the tables they show.
WindowPages windowPages(shell::WindowTable table);

} // namespace ravonel::backup

#pragma once
#include "shell/window_entry.h"

namespace ravonel::app {

// Every window of the program, one entry each (src/app/windows.cpp): the
// menus open windows through it, the help contents list its topics, and the
// tests walk it.
shell::WindowTable windows();

} // namespace ravonel::app

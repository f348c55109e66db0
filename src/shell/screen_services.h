#pragma once

namespace ravonel::shell {

class HelpViewer;

// What every screen uses of what the windows share: the help its menu item
// opens, and the flag set while a screen exchanges a series of commands (a
// screen that says so refuses to close while it is set).
struct ScreenServices {
    HelpViewer& help;
    bool& commBusy;
};

} // namespace ravonel::shell

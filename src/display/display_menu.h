#pragma once
#include "shell/screen.h"

namespace ravonel::display {

// Dsp_Main: the data display menu, a screen of the main menu and itself the
// menu of the charges, the communication log and the product information.
class DisplayMenu final : public shell::Screen {
    Q_OBJECT
public:
    DisplayMenu(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);
};

} // namespace ravonel::display

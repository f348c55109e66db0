#pragma once
#include "shell/app_context.h"
#include "shell/screen.h"

namespace ravonel::display {

// Dsp_Main: the data display menu, a screen of the main menu and itself the
// menu of the charges, the communication log and the product information.
// It takes the whole context because its buttons open windows through the
// window table, whose factories take it.
class DisplayMenu final : public shell::Screen {
    Q_OBJECT
public:
    DisplayMenu(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);
};

} // namespace ravonel::display

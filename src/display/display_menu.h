#pragma once
#include "shell/screen.h"

namespace ravonel::display {

// Dsp_Main: the data display menu, a screen of the main menu and itself the
// menu of the charges, the communication log and the product information.
class DisplayMenu final : public shell::Screen {
    Q_OBJECT
public:
    static shell::ScreenTraits traits();

    DisplayMenu(shell::AppContext& context, QWidget* menu);

    // Opens the screen of one of the menu's buttons in the menu's place.
    void openScreenOf(const QString& buttonName);
};

} // namespace ravonel::display

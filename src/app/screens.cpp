#include "app/screens.h"
#include "screens/port_common_screen.h"
#include "display/display_menu.h"
#include "screens/speed_dial_screen.h"
#include "screens/data_port_screen.h"
#include "screens/tel_common_screen.h"
#include "screens/tel_port_screen.h"
#include "shell/main_window.h"
#include "update/dload_screen.h"

namespace ravonel::app {

void registerScreens(shell::Main& menu)
{
    // Each settings and display screen registers here as it is built.
    menu.registerScreen(screens::PortCommonScreen::traits().name,
                        [](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                            return new screens::PortCommonScreen(context, parent);
                        });
    for (const int port : {1, 2}) {
        menu.registerScreen(screens::TelPortScreen::traitsFor(port).name,
                            [port](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                                return new screens::TelPortScreen(context, port, parent);
                            });
        menu.registerScreen(screens::SpeedDialScreen::traitsFor(port).name,
                            [port](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                                return new screens::SpeedDialScreen(context, port, parent);
                            });
    }
    menu.registerScreen(update::DLOAD::traits().name, [](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
        return new update::DLOAD(context, parent);
    });
    menu.registerScreen(display::DisplayMenu::traits().name,
                        [](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                            return new display::DisplayMenu(context, parent);
                        });
    menu.registerScreen(screens::TelCommonScreen::traits().name,
                        [](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                            return new screens::TelCommonScreen(context, parent);
                        });
    menu.registerScreen(screens::DataPortScreen::traits().name,
                        [](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                            return new screens::DataPortScreen(context, parent);
                        });
}

} // namespace ravonel::app

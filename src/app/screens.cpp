#include "app/screens.h"
#include "screens/data_port_screen.h"
#include "screens/tel_common_screen.h"
#include "screens/tel_port_screen.h"
#include "shell/main_window.h"

namespace ravonel::app {

void registerScreens(shell::Main& menu)
{
    // Each settings and display screen registers here as it is built.
    for (const int port : {1, 2}) {
        menu.registerScreen(screens::TelPortScreen::traitsFor(port).name,
                            [port](shell::AppContext& context, QWidget* parent) -> shell::Screen* {
                                return new screens::TelPortScreen(context, port, parent);
                            });
    }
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

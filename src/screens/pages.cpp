/*
 * Creates the settings pages and returns each as a shell::Screen pointer, so a caller can open a
 * page without including its concrete class. Each function forwards its arguments unchanged to one
 * constructor and keeps no reference to the new object.
 */
#include "screens/pages.h"
#include "screens/data_port_screen.h"
#include "screens/port_common_screen.h"
#include "screens/speed_dial_screen.h"
#include "screens/tel_common_screen.h"
#include "screens/tel_port_screen.h"

namespace ravonel::screens {

shell::Screen* createPortCommonPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu)
{
    return new PortCommonScreen(context, traits, menu);
}

shell::Screen* createTelPortPage(shell::AppContext& context, const shell::ScreenTraits& traits, int port, QWidget* menu)
{
    // The port goes to the constructor without a range check here, so the caller must pass an
    // index the screen supports.
    return new TelPortScreen(context, traits, port, menu);
}

shell::Screen* createSpeedDialPage(shell::AppContext& context, const shell::ScreenTraits& traits, int port,
                                   QWidget* menu)
{
    return new SpeedDialScreen(context, traits, port, menu);
}

shell::Screen* createTelCommonPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu)
{
    return new TelCommonScreen(context, traits, menu);
}

shell::Screen* createDataPortPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu)
{
    return new DataPortScreen(context, traits, menu);
}

} // namespace ravonel::screens

#include "app/screens.h"
#include "shell/main_window.h"

namespace ravonel::app {

void registerScreens(shell::Main& /*menu*/)
{
    // Each settings and display screen registers here as it is built.
}

} // namespace ravonel::app

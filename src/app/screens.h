#pragma once

namespace ravonel::shell {
class Main;
}

namespace ravonel::app {

// Tells the main menu which screen each of its buttons opens.
void registerScreens(shell::Main& menu);

} // namespace ravonel::app

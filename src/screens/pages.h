#pragma once
#include "shell/screen.h"

namespace ravonel::screens {

// The settings windows. Each takes its object name, caption, help item and
// help topic from the window registry (traits); menu is the window whose
// place it takes.
shell::Screen* createPortCommonPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);
shell::Screen* createTelPortPage(shell::AppContext& context, const shell::ScreenTraits& traits, int port, QWidget* menu);
shell::Screen* createSpeedDialPage(shell::AppContext& context, const shell::ScreenTraits& traits, int port,
                                   QWidget* menu);
shell::Screen* createTelCommonPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);
shell::Screen* createDataPortPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);

} // namespace ravonel::screens

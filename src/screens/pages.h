#pragma once
#include "shell/screen.h"

// The settings pages, each made from its table and its layout. The window's
// object name, caption and help come in traits from the window registry.
namespace ravonel::screens {
shell::Screen* createPortCommonPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);
shell::Screen* createTelPortPage(shell::AppContext& context, const shell::ScreenTraits& traits, int port, QWidget* menu);
shell::Screen* createSpeedDialPage(shell::AppContext& context, const shell::ScreenTraits& traits, int port, QWidget* menu);
shell::Screen* createTelCommonPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);
shell::Screen* createDataPortPage(shell::AppContext& context, const shell::ScreenTraits& traits, QWidget* menu);
}

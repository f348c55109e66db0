#pragma once
#include "app/screens.h"
#include "emulated_app.h"
#include "shell/main_window.h"
#include <QApplication>
#include <QPushButton>
#include <memory>

// The program at its main menu over an emulated adapter, for the screen
// tests (they link the desktop program's core for the screens' factories).
namespace ravonel::test {

struct MenuSession {
    // Reads the settings as start-up does, registers every screen with the
    // menu and shows the menu at (100, 80); true when the settings were read.
    bool start(emulator::Config config = {})
    {
        app = std::make_unique<EmulatedApp>(std::move(config));
        if (!app->connectAndRead())
            return false;
        menu = std::make_unique<shell::Main>(*app->context);
        app::registerScreens(*menu);
        menu->move(100, 80);
        menu->show();
        return true;
    }

    // Presses the menu's button; the screen of that kind it opened, or null.
    template <typename ScreenType>
    ScreenType* open(const QString& menuButton)
    {
        menu->button(menuButton)->click();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* screen = qobject_cast<ScreenType*>(w); screen && screen->isVisible())
                return screen;
        }
        return nullptr;
    }

    void stop()
    {
        menu.reset();
        app.reset();
    }

    std::unique_ptr<EmulatedApp> app;
    std::unique_ptr<shell::Main> menu;
};

} // namespace ravonel::test

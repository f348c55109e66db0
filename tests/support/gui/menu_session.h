#pragma once
#include "app/windows.h"
#include "emulated_app.h"
#include "shell/main_window.h"
#include <QApplication>
#include <QPushButton>
#include <memory>

// The program at its main menu over an emulated adapter, with the program's
// window table, for the menu and screen tests (they link ravonel_app_windows).
namespace ravonel::test {

struct MenuSession {
    // Reads the settings as start-up does, gives the context the window
    // table and shows the menu at (100, 80); true when the settings were read.
    bool start(emulator::Config config = {})
    {
        app = std::make_unique<EmulatedApp>(std::move(config));
        if (!app->connectAndRead())
            return false;
        app->context->windows = app::windows();
        menu = std::make_unique<shell::MainMenu>(*app->context);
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
    std::unique_ptr<shell::MainMenu> menu;
};

} // namespace ravonel::test

#pragma once
#include "app/windows.h"
#include "emulated_app.h"
#include "shell/main_menu.h"
#include "shell/window_entry.h"
#include <QApplication>
#include <QPushButton>
#include <memory>

// The program at its main menu over an emulated adapter, with the program's
// window table, for the menu and screen tests (they link ravonel_app_windows).
namespace ravonel::test {

struct MenuSession {
    // The program before start-up: the emulated adapter, the context with
    // the program's window table and the main menu built through its row,
    // not yet shown.
    void build(emulator::Config config = {}, AdapterLine line = AdapterLine::PseudoTerminal)
    {
        app = std::make_unique<EmulatedApp>(std::move(config), line);
        app->context->windows = app::windows();
        menu = shell::buildWindowAs<shell::MainMenu>(*app->context, QStringLiteral("Main"), nullptr);
    }

    // Reads the settings as start-up does and shows the menu at (100, 80);
    // true when the settings were read.
    bool start(emulator::Config config = {}) { return startOn(AdapterLine::PseudoTerminal, std::move(config)); }
    // The same with the adapter in process (AdapterLine::InProcess): start-up
    // and every command in milliseconds, on a virtual clock. For the tests of
    // what one window does with the copy and sends.
    bool startInProcess(emulator::Config config = {}) { return startOn(AdapterLine::InProcess, std::move(config)); }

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

    // Opens the window of a row of the window table through the menus that
    // lead to it, from the main menu on, as a user does; the window opened
    // (null when a button is missing or opened nothing) and, in opener, the
    // menu whose button opened it.
    QWidget* openRow(const shell::WindowEntry& entry, QWidget** opener = nullptr)
    {
        QWidget* menuWindow = menu.get();
        if (menu->objectName() != QLatin1String(entry.menu)) {
            const shell::WindowEntry* parent = shell::windowNamed(app->context->windows, QString::fromLatin1(entry.menu));
            menuWindow = parent ? openRow(*parent) : nullptr;
        }
        auto* button = menuWindow ? menuWindow->findChild<QPushButton*>(QLatin1String(entry.button.name)) : nullptr;
        if (!button)
            return nullptr;
        button->click();
        if (opener)
            *opener = menuWindow;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QLatin1String(entry.objectName))
                return w;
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

private:
    bool startOn(AdapterLine line, emulator::Config config)
    {
        build(std::move(config), line);
        if (!app->connectAndRead())
            return false;
        menu->move(100, 80);
        menu->show();
        return true;
    }
};

} // namespace ravonel::test

#pragma once
#include "app/screens.h"
#include "emulated_app.h"
#include "screen_driving.h"
#include "shell/main_window.h"
#include <QApplication>
#include <QPointer>
#include <memory>

namespace ravonel::test {

// The main menu on an emulated adapter with every screen registered, and the
// screen of type S that one of its buttons opened.
template <typename S>
struct ScreenSession {
    // Connects, reads the settings and shows the menu at (100, 80).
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

    S* open(const QString& menuButton)
    {
        menu->button(menuButton)->click();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* s = qobject_cast<S*>(w); s && s->isVisible())
                screen = s;
        }
        return screen;
    }

    // Presses the screen's button and gives the commands the adapter received.
    QList<QByteArray> press(const QString& button)
    {
        clickAndSettle(screen->template findChild<QPushButton*>(button));
        return app->takeCommands();
    }

    void reset()
    {
        delete screen;
        menu.reset();
        app.reset();
    }

    std::unique_ptr<EmulatedApp> app;
    std::unique_ptr<shell::Main> menu;
    QPointer<S> screen;
};

inline QList<QByteArray> commandLines(const QStringList& commands)
{
    QList<QByteArray> out;
    for (const QString& c : commands)
        out << c.toLatin1();
    return out;
}

} // namespace ravonel::test

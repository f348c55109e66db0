#pragma once
#include "menu_session.h"
#include "screen_driving.h"
#include <QPointer>
#include <QPushButton>

namespace ravonel::test {

// The main menu on an emulated adapter with every screen registered, and the
// screen of type S that one of its buttons opened.
template <typename S>
struct ScreenSession : MenuSession {
    S* open(const QString& menuButton)
    {
        screen = MenuSession::open<S>(menuButton);
        return screen;
    }

    // The screen of the row, opened through the menus that lead to it.
    S* openRow(const shell::WindowEntry& entry, QWidget** opener = nullptr)
    {
        screen = qobject_cast<S*>(MenuSession::openRow(entry, opener));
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
        stop();
    }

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

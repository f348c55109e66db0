#pragma once
#include "app/windows.h"
#include "screen_session.h"
#include "screens/settings_page.h"
#include "shell/window_entry.h"
#include <QStringList>
#include <QTest>

namespace ravonel::test {

// What every settings page test holds: the main menu on the emulated adapter
// and the page that a row of the program's window table opens, under the
// short names the tests use. A page per TEL port names its rows by port
// ({"Ana_A", "Ana_B"}).
class PageTestBase {
protected:
    explicit PageTestBase(QStringList windows) : windows_(std::move(windows)) {}

    // The menu on an adapter made from config, in process; the page tests'
    // end-to-end rows start the whole program on its line (session.start)
    // instead.
    bool start(emulator::Config config = {}) { return session.startInProcess(std::move(config)); }

    // Opens the page of the row (for TEL port `port`) through its menu.
    screens::SettingsPage* open(int port = 1) { return session.openRow(row(port)); }

    // Presses "登録" and gives the commands the adapter received.
    QList<QByteArray> applyPage() { return session.press(QString::fromLatin1(row(1).page->buttons.applyButton)); }

    // Commands as the adapter's record holds them.
    static QList<QByteArray> lines(const QStringList& commands)
    {
        QList<QByteArray> out;
        for (const QString& c : commands)
            out << c.toLatin1();
        return out;
    }

    // On an adapter made from config, opens the page (for TEL port `port`),
    // presses "登録" without a change and checks what every such press must
    // give: exactly these commands, the copy as it was read, no message, and
    // the menu back where the page stood.
    void applyUnchangedSends(emulator::Config config, const QStringList& commands, int port = 1)
    {
        QVERIFY(start(std::move(config)));
        const settings::DeviceSettings loaded = app->context->settings;
        QVERIFY(open(port));
        screen->move(260, 150);
        QCOMPARE(applyPage(), lines(commands));
        QCOMPARE(app->context->settings, loaded);
        QVERIFY(app->messages.shown.isEmpty());
        QVERIFY(!app->context->commBusy);
        QVERIFY(screen.isNull());
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), QPoint(260, 150));
    }

    ScreenSession<screens::SettingsPage> session;
    std::unique_ptr<EmulatedApp>& app = session.app;
    std::unique_ptr<shell::MainMenu>& menu = session.menu;
    QPointer<screens::SettingsPage>& screen = session.screen;

private:
    const shell::WindowEntry& row(int port) const
    {
        const shell::WindowEntry* entry = shell::windowNamed(app::windows(), windows_.value(port - 1));
        Q_ASSERT(entry && entry->page);
        return *entry;
    }

    QStringList windows_;
};

} // namespace ravonel::test

/*
 * Checks how the shell's windows hand over to each other and what they show. A screen opened from
 * a menu, or from another screen, hides its opener, takes its position and gives both back on
 * closing, unless the line is busy and the screen refuses to close. Each test starts with a fresh
 * emulated app and a main menu, drives the windows by calls, keys or triggered actions, and reads
 * the result from the windows or from the recorded messages and help topics.
 */
#include "test_registry.h"
#include "emulated_app.h"
#include "shell/main_menu.h"
#include "shell/screen.h"
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

using namespace ravonel;

namespace {
// The help action's name is built from the screen's name, so "Tan_B" gives "HELP_TAN_B". A closed
// screen is deleted later, so a test that may touch it after closing holds it in a QPointer.
shell::Screen* makeScreen(shell::AppContext& context, QWidget* menu, const QString& name, int helpContext,
                          bool refuseWhileBusy = true)
{
    return new shell::Screen(context.screenServices(),
                             {name, name, QStringLiteral("HELP_") + name.toUpper(),
                              static_cast<shell::HelpTopic>(helpContext), refuseWhileBusy},
                             menu);
}
} // namespace

class TestScreenRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void screenTakesTheMenusPlaceAndGivesItBack();
    void closeRefusedWhileBusy_data();
    void closeRefusedWhileBusy();
    void escapeActsLikeTheCloseBox();
    void nestedMenuReturnsAlongTheChain();
    void helpOpensTheScreensTopic();
    void versionBox();
    void mainHelpIsTopicOne();
    void mainTitlesAreItalicNotBold();
    void windowsAreWindowsToAssistiveTechnology();

private:
    std::unique_ptr<test::EmulatedApp> app;
    std::unique_ptr<shell::MainMenu> menu;
};

void TestScreenRules::init()
{
    app = std::make_unique<test::EmulatedApp>();
    menu = std::make_unique<shell::MainMenu>(*app->context);
    // A fixed position, which the tests compare with that of the opened screen.
    menu->move(100, 80);
    menu->show();
}

void TestScreenRules::cleanup()
{
    // The menu was built on the app's context, so it has to go first.
    menu.reset();
    app.reset();
}

void TestScreenRules::screenTakesTheMenusPlaceAndGivesItBack()
{
    QPointer<shell::Screen> screen = makeScreen(*app->context, menu.get(), "Ana_A", 3);
    screen->openFromMenu();
    QCOMPARE(screen->pos(), QPoint(100, 80));
    QCOMPARE(screen->body()->size(), QSize(563, 352)); // below the menu bar
    QCOMPARE(screen->size(), menu->size());
    QVERIFY(!menu->isVisible());

    screen->move(300, 200); // the user moves the screen
    QVERIFY(screen->close());
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(300, 200));
    // The screen outlives close() for a moment. QTRY_VERIFY keeps the event loop running until the
    // deletion has cleared the pointer.
    QTRY_VERIFY(screen.isNull()); // unloaded: the next opening starts afresh
}

void TestScreenRules::closeRefusedWhileBusy_data()
{
    QTest::addColumn<bool>("refusesWhileBusy");
    QTest::newRow("settings screen") << true;
    QTest::newRow("product information") << false;
}

void TestScreenRules::closeRefusedWhileBusy()
{
    QFETCH(bool, refusesWhileBusy);
    QPointer<shell::Screen> screen = makeScreen(*app->context, menu.get(), "Kousin", 8, refusesWhileBusy);
    screen->openFromMenu();
    app->context->commBusy = true;
    // In the refusing row close() returns false and the menu stays hidden; in the other row the
    // screen closes although the line is busy.
    QCOMPARE(screen->close(), !refusesWhileBusy);
    QCOMPARE(menu->isVisible(), !refusesWhileBusy);
    app->context->commBusy = false;
    // The refusing screen is still open and must close now that the line is free. The other may
    // already be deleted, which leaves the pointer null.
    if (screen)
        QVERIFY(screen->close());
    QVERIFY(menu->isVisible());
}

void TestScreenRules::escapeActsLikeTheCloseBox()
{
    QPointer<shell::Screen> screen = makeScreen(*app->context, menu.get(), "CommDat", 2);
    screen->openFromMenu();
    app->context->commBusy = true;
    QTest::keyClick(screen, Qt::Key_Escape);
    // The pointer is tested first, because a wrongly accepted close could have deleted the screen.
    QVERIFY(screen && screen->isVisible());
    app->context->commBusy = false;
    QTest::keyClick(screen, Qt::Key_Escape);
    QVERIFY(menu->isVisible());
}

void TestScreenRules::nestedMenuReturnsAlongTheChain()
{
    shell::Screen* display = makeScreen(*app->context, menu.get(), "Dsp_Main", 6, false);
    display->openFromMenu();
    // The opener is the display screen, not the main menu, so closing this one must lead back to
    // the display screen only.
    shell::Screen* info = makeScreen(*app->context, display, "Dsp_Inf", 9, false);
    info->openFromMenu();
    QVERIFY(!display->isVisible());
    QVERIFY(!menu->isVisible());
    info->move(40, 30);
    QVERIFY(info->close());
    QVERIFY(display->isVisible());
    QVERIFY(!menu->isVisible());
    QCOMPARE(display->pos(), QPoint(40, 30));
    QVERIFY(display->close());
    QVERIFY(menu->isVisible());
    // Only the innermost screen was moved, yet its position reaches the menu, passed on by one
    // close after the other.
    QCOMPARE(menu->pos(), QPoint(40, 30));
}

void TestScreenRules::helpOpensTheScreensTopic()
{
    shell::Screen* screen = makeScreen(*app->context, menu.get(), "Tan_B", 4);
    screen->openFromMenu();
    QAction* help = screen->findChild<QAction*>(QStringLiteral("HELP_TAN_B"));
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("ヘルプ(&H)"));
    help->trigger();
    // Comparing the whole list also proves that help was opened exactly once.
    QCOMPARE(app->help.contexts, QList<int>{4});
    QVERIFY(screen->isVisible());
    screen->close();
}

void TestScreenRules::versionBox()
{
    app->context->updateBegan(); // shown whatever the state
    menu->findChild<QAction*>(QStringLiteral("VERSION"))->trigger();
    // A failed comparison leaves the test here, so first() below is not reached with an empty
    // list.
    QCOMPARE(app->messages.shown.size(), 1);
    const auto& box = app->messages.shown.first();
    QCOMPARE(box.title, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(box.style, shell::MessageStyle::Ok);
    QCOMPARE(box.text, QStringLiteral("Ravonel設定ユーティリティ\r\r") + QString(17, u' ') + QStringLiteral("Ｖｅｒ１．３０\r"));
}

void TestScreenRules::mainHelpIsTopicOne()
{
    menu->findChild<QAction*>(QStringLiteral("HELP"))->trigger();
    QCOMPARE(app->help.contexts, QList<int>{1});
}

void TestScreenRules::mainTitlesAreItalicNotBold()
{
    for (const char* name : {"Label1", "Label2"}) {
        const QFont font = menu->findChild<QLabel*>(QLatin1String(name))->font();
        QVERIFY2(font.italic() && !font.bold(), name);
        QCOMPARE(font.pointSizeF(), 20.25);
    }
}

// A screen reader lists the main menu as a window by its title (AT-SPI
// "frame"), as it lists the screens (dialogs), not as an unnamed "filler".
void TestScreenRules::windowsAreWindowsToAssistiveTechnology()
{
    // Qt keeps ownership of the interface, so the test must not delete it.
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(menu.get());
    QVERIFY(main);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Ravonel設定ユーティリティ"));
    QVERIFY(main->childCount() > 0); // the menu bar and the buttons' body

    QPointer<shell::Screen> screen = makeScreen(*app->context, menu.get(), "Ana_A", 3);
    screen->openFromMenu();
    QCOMPARE(QAccessible::queryAccessibleInterface(screen.data())->role(), QAccessible::Dialog);
    QVERIFY(screen->close());
}

RAVONEL_TEST_MAIN(TestScreenRules)
#include "tst_screen_rules.moc"

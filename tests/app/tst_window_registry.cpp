// The window table as the user meets it: every window opens from its
// button in its menu, with the caption, object name, help topic and buttons
// the table gives it, and an unfinished firmware update refuses exactly the
// windows the table locks.
#include "test_registry.h"
#include "app/windows.h"
#include "settings_file_menu/settings_windows.h"
#include "screens/settings_page.h"
#include "layout_check.h"
#include "menu_session.h"
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

using namespace ravonel;

namespace {

// Drives the program's menus with real button clicks against a session started anew for each row,
// and compares what appears with the window table that also supplies the rows. Lookups go by
// object name: one helper finds the table entry, another the visible window, so a window counts as
// opened only if it is on screen under its table name. Some checks bypass the buttons and build
// windows straight from their entry. Cleanup then removes leftover screens before the session
// stops, so a row starts without windows of the one before.
const QString updateNotice = QStringLiteral("Ravonelがバージョンアップ未完状態のため、\r"
                                            "バージョンアップ以外の機能を実行することができません。");

const shell::WindowEntry* entryNamed(const QString& name)
{
    return shell::windowNamed(app::windows(), name);
}

// Hidden windows do not count, so a menu that stepped aside for its screen gives null here
// although its object still exists.
QWidget* shownWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == name)
            return window;
    return nullptr;
}

// The rows: the windows that a menu opens, or those the program opens itself.
void addEntryRows(bool openedByMenu)
{
    // An entry with a null menu is one the program opens itself; comparing that with the flag
    // splits the table into two sets of rows without overlap.
    QTest::addColumn<QString>("name");
    for (const shell::WindowEntry& entry : app::windows())
        if (bool(entry.menu) == openedByMenu)
            QTest::newRow(entry.objectName) << QString::fromLatin1(entry.objectName);
}

} // namespace

class TestWindowRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void everyWindowOpensFromItsButton_data() { addEntryRows(true); }
    void everyWindowOpensFromItsButton();
    void unfinishedUpdateRefusesTheLockedWindows_data();
    void unfinishedUpdateRefusesTheLockedWindows();
    void everyMenuButtonOpensAWindowOfTheTable();
    void programWindowsCarryTheirNameAndTopic_data() { addEntryRows(false); }
    void programWindowsCarryTheirNameAndTopic();
    void mainMenuGrowsWithItsRows();
    void settingsWindowsWithoutWidgetsAreTheRegistrysPages();

private:
    // Presses the entry's button in its menu (opening that menu first when
    // it is a window of the table itself); the window shown, or null.
    QWidget* open(const shell::WindowEntry& entry);

    test::MenuSession session;
};

void TestWindowRegistry::cleanup()
{
    // Deleting one screen may delete others that it owns. The QPointers then turn null, and
    // deleting null does nothing, where a plain pointer would be deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<shell::Screen*>(window))
            windows << window;
    for (const QPointer<QWidget>& window : std::as_const(windows))
        delete window.data();
    session.stop();
}

// For a window of a submenu this calls itself with the submenu's entry, which clicks in the main
// menu, and then clicks in the submenu that came up. The recursion ends at the menu the session
// already holds. Null means that a menu, a button or the window was not found, or that reading did
// not end in time.
QWidget* TestWindowRegistry::open(const shell::WindowEntry& entry)
{
    QWidget* menu = session.menu.get();
    if (menu->objectName() != QLatin1String(entry.menu)) {
        const shell::WindowEntry* menuEntry = entryNamed(QString::fromLatin1(entry.menu));
        if (!menuEntry || !(menu = open(*menuEntry)))
            return nullptr;
    }
    auto* button = menu->findChild<QPushButton*>(QString::fromLatin1(entry.button.name));
    if (!button)
        return nullptr;
    // The wait below runs the event loop, which lets the reading go on; after 30000 ms the window
    // counts as not opened.
    button->click();
    // A screen that reads on opening holds commBusy until it has read.
    if (!QTest::qWaitFor([this] { return !session.app->context->commBusy; }, 30000))
        return nullptr;
    return shownWindow(QString::fromLatin1(entry.objectName));
}

void TestWindowRegistry::everyWindowOpensFromItsButton()
{
    QFETCH(QString, name);
    // The row names come from this same table, so the lookup finds an entry and may be
    // dereferenced.
    const shell::WindowEntry& entry = *entryNamed(name);
    QVERIFY(session.start());
    QWidget* window = open(entry);
    QVERIFY2(window, "the button opened no window of that name");

    auto* screen = qobject_cast<shell::Screen*>(window);
    QVERIFY(screen);
    // The table holds the caption untranslated, as the key in the "Windows" context, so the title
    // is compared with its translation.
    QCOMPARE(screen->windowTitle(), QCoreApplication::translate("Windows", entry.caption));
    // An empty caption would pass the comparison above.
    QVERIFY(!screen->windowTitle().isEmpty());
    // It took its menu's place.
    QWidget* menu = shownWindow(QString::fromLatin1(entry.menu));
    QVERIFY(!menu);

    // Its help item opens its topic.
    auto* help = screen->findChild<QAction*>(QString::fromLatin1(entry.helpItem));
    QVERIFY(help);
    // Cleared so that the list must hold exactly the one topic this click asks for.
    session.app->help.contexts.clear();
    help->trigger();
    QCOMPARE(session.app->help.contexts, QList<int>{shell::contextNumber(entry.topic)});

    // Its buttons are named and captioned, and every one is enabled.
    const QList<QPushButton*> buttons = screen->findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    for (const QPushButton* button : buttons) {
        QVERIFY2(!button->objectName().isEmpty() && !button->text().isEmpty(), qPrintable(button->text()));
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    }

    // Closing it gives the menu back.
    screen->close();
    QVERIFY(shownWindow(QString::fromLatin1(entry.menu)));
}

void TestWindowRegistry::unfinishedUpdateRefusesTheLockedWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("locked");
    for (const shell::WindowEntry& entry : app::windows()) {
        // The null test comes first because windows without a menu are in the table too. Only rows
        // of the main menu are taken, since the test clicks there directly.
        if (entry.menu && QLatin1String(entry.menu) == QLatin1String("Main"))
            QTest::newRow(entry.objectName) << QString::fromLatin1(entry.objectName) << entry.lockedDuringUpdate;
    }
    // The firmware update is what an unfinished update leaves to do.
    QVERIFY(!entryNamed(QStringLiteral("DLOAD"))->lockedDuringUpdate);
}

void TestWindowRegistry::unfinishedUpdateRefusesTheLockedWindows()
{
    QFETCH(QString, name);
    QFETCH(bool, locked);
    QVERIFY(session.start());
    session.app->context->updateBegan();
    // Drops the commands sent so far, so that the check after a refusal sees only what the click
    // sent.
    session.app->takeCommands();

    session.menu->button(QString::fromLatin1(entryNamed(name)->button.name))->click();
    if (locked) {
        // The whole list is compared: the notice must come once, with no other message beside it.
        QCOMPARE(session.app->messages.texts(), QStringList{updateNotice});
        QVERIFY(!shownWindow(name));
        QVERIFY(session.menu->isVisible());
        QVERIFY(session.app->takeCommands().isEmpty());
    } else {
        QVERIFY(session.app->messages.texts().isEmpty());
        QVERIFY(shownWindow(name));
    }
}

void TestWindowRegistry::everyMenuButtonOpensAWindowOfTheTable()
{
    QVERIFY(session.start());
    const shell::WindowTable table = app::windows();
    // "Main" is put in first and each other menu is added once, however many windows name it.
    QStringList menus{QStringLiteral("Main")};
    for (const shell::WindowEntry& entry : table)
        if (entry.menu && !menus.contains(QLatin1String(entry.menu)))
            menus << QString::fromLatin1(entry.menu);
    for (const QString& menuName : std::as_const(menus)) {
        std::unique_ptr<QWidget> built;
        QWidget* menu = session.menu.get();
        if (menuName != menu->objectName()) {
            const shell::WindowEntry* entry = entryNamed(menuName);
            QVERIFY2(entry, qPrintable(menuName));
            // Submenus are built directly from their entry, without a click; the session's main
            // menu is used as it stands and is not owned here.
            built.reset(entry->make(*session.app->context, *entry, nullptr));
            menu = built.get();
        }
        // The button that ends the program or closes the menu opens nothing.
        const char* closeButton = entryNamed(menuName)->closeButton.name;
        QVERIFY2(closeButton && menu->findChild<QPushButton*>(QString::fromLatin1(closeButton)), qPrintable(menuName));
        QStringList orphans;
        for (const QPushButton* button : menu->findChildren<QPushButton*>()) {
            if (button->objectName() == QLatin1String(closeButton))
                continue;
            // Collected rather than failed at once, so one run names each button of this menu that
            // has no entry.
            if (!shell::entryOpenedBy(table, menuName, button->objectName()))
                orphans << menuName + u'/' + button->objectName();
        }
        QVERIFY2(orphans.isEmpty(), qPrintable(orphans.join(u' ')));
    }
}

void TestWindowRegistry::programWindowsCarryTheirNameAndTopic()
{
    QFETCH(QString, name);
    const shell::WindowEntry& entry = *entryNamed(name);
    QVERIFY(session.start());
    std::unique_ptr<QWidget> window(entry.make(*session.app->context, entry, nullptr));
    QCOMPARE(window->objectName(), name);
    QVERIFY(!window->windowTitle().isEmpty());
    // Without a help topic, the name and title are all there is to check.
    if (entry.topic == shell::HelpTopic::None)
        return;
    window->show();
    window->activateWindow();
    // F1 is a key press to the window, and Qt matches window shortcuts only in the active one.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    session.app->help.contexts.clear();
    if (entry.helpItem) {
        auto* help = window->findChild<QAction*>(QString::fromLatin1(entry.helpItem));
        QVERIFY(help);
        help->trigger();
    } else {
        QTest::keyClick(window.get(), Qt::Key_F1); // a window without a help menu
    }
    QCOMPARE(session.app->help.contexts, QList<int>{shell::contextNumber(entry.topic)});
}

// A row of buttons below the last: the menu makes room for it and still
// passes the layout check.
void TestWindowRegistry::mainMenuGrowsWithItsRows()
{
    QVERIFY(session.start());
    // A copy, so the extra row stays out of the program's own table. It is declared before the
    // menu and so outlives it.
    std::vector<shell::WindowEntry> table(app::windows().begin(), app::windows().end());
    int lastRow = 0;
    for (const shell::WindowEntry& entry : table) {
        if (entry.menu && QLatin1String(entry.menu) == QLatin1String("Main"))
            lastRow = std::max(lastRow, entry.button.place.row);
    }
    // If the last row in use is 5, the button goes to row 6. The entry has no function to make a
    // window, so the button is only looked at, not pressed.
    table.push_back({.objectName = "Extra", .caption = QT_TRANSLATE_NOOP("Windows", "ポート共通設定"), .menu = "Main",
                     .button = {"CommandExtra", nullptr, {lastRow + 1, 1}}});
    shell::AppContext& context = *session.app->context;
    // Set before the menu is built, which takes its buttons from the context's table.
    context.windows = table;
    shell::MainMenu menu(context);
    menu.show();
    QPushButton* extra = menu.button(QStringLiteral("CommandExtra"));
    QVERIFY(extra);
    QPushButton* above = menu.button(QString::fromLatin1(entryNamed(QStringLiteral("DLOAD"))->button.name));
    QCOMPARE(extra->x(), above->x());
    // QRect::bottom() is the last pixel row inside: a button at y 100 with height 30 has bottom
    // 129, so the new one may start at 130 but not at 129.
    for (const QPushButton* other : menu.findChildren<QPushButton*>())
        QVERIFY2(other == extra || extra->y() > other->geometry().bottom(), qPrintable(other->objectName()));
    const QStringList faults = test::layoutFaults(&menu);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The extended table ends with this function, so the context goes back to the program's.
    context.windows = app::windows();
}

// ravonelctl names registers by the rows of settings_file_menu::settingsWindows(): the
// same pages, captions, tables and ports as the registry's, no more.
void TestWindowRegistry::settingsWindowsWithoutWidgetsAreTheRegistrysPages()
{
    // The search in the loop shows that each page has a row; the count shows that there are no
    // further rows. With 12 pages and 13 rows the loop passes and the last comparison fails.
    qsizetype pages = 0;
    for (const shell::WindowEntry& entry : app::windows()) {
        if (!entry.page)
            continue;
        ++pages;
        const auto& rows = settings_file_menu::settingsWindows();
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&entry](const settings_file_menu::SettingsWindow& r) {
            return QLatin1String(r.objectName) == QLatin1String(entry.objectName);
        });
        QVERIFY2(row != rows.cend(), entry.objectName);
        // Captions are Japanese and need decoding as UTF-8, whereas object names are compared as
        // Latin-1.
        QCOMPARE(QString::fromUtf8(row->caption), QString::fromUtf8(entry.caption));
        QCOMPARE(row->port, entry.port);
        // Both must refer to the very same table function; a second one yielding equal bindings
        // would fail.
        QVERIFY2(row->table == entry.page->table, entry.objectName);
    }
    QCOMPARE(settings_file_menu::settingsWindows().size(), pages);
}

RAVONEL_TEST_MAIN(TestWindowRegistry)
#include "tst_window_registry.moc"

// Every settings page of the window table, opened from the main menu: its
// name, caption, size and place, its buttons and which one Enter presses,
// its help, and "ｷｬﾝｾﾙ" giving the menu back where the page stood.
#include "test_registry.h"
#include "app/windows.h"
#include "screen_session.h"
#include "screens/settings_page.h"
#include "shell/main_menu.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ravonel;

class TestPageWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void opensFromTheMainMenu_data();
    void opensFromTheMainMenu();
    void everyPageOfTheWindowTableIsARow();

private:
    test::ScreenSession<screens::SettingsPage> session;
};

void TestPageWindows::cleanup()
{
    session.reset();
}

namespace {

// One page as the main menu opens it.
struct PageRow {
    const char* name;
    const char* menuButton;
    const char* menuCaption; // empty: not looked at
    int port;                // 0: a page of no port
    const char* caption;
    const char* helpItem;
    int helpContext;
    const char* apply;
    const char* cancel;
    bool enterCancels; // else no button is the default and Enter presses nothing
    const char* enterOn;
    const char* control; // a control whose caption differs by page
    const char* controlText;
};

constexpr PageRow pageRows[] = {
    {"CommDat", "Command1", "", 0, "ポート共通設定", "HELP_COMMDAT", 2, "Command2", "Command1", true, "Check1_0", "", ""},
    {"Ana_A", "Command2", "", 1, "ＴＥＬ１ポート設定", "HELP_ANA_A", 3, "Command1", "Command2", true, "Option9_0",
     "Option1_1", "疑似キャッチホン"},
    {"Tan_A", "Command3", "短縮ﾀﾞｲﾔﾙ(TEL1ﾎﾟｰﾄ)", 1, "短縮ダイヤル（TEL1ﾎﾟｰﾄ）", "HELP_TAN", 4, "Command3", "Command2", false,
     "Text1_0", "", ""},
    {"Ana_B", "Command4", "", 2, "ＴＥＬ２ポート設定", "HELP_ANA_B", 3, "Command1", "Command2", true, "Option9_0",
     "Option1_1", "擬似キャッチホン"},
    {"Tan_B", "Command5", "短縮ﾀﾞｲﾔﾙ（TEL2ﾎﾟｰﾄ)", 2, "短縮ダイヤル（TEL2ﾎﾟｰﾄ）", "HELP_TAN", 4, "Command3", "Command2", false,
     "Text1_0", "", ""},
    {"TEL12Comm", "Command9", "", 0, "ＴＥＬ１・２ポート共通設定", "HELP_TEL12COMM", 13, "Command2", "Command1", true,
     "Option2_0", "", ""},
    {"Data_1", "Command6", "", 0, "データポート設定", "HELP_DATA_1", 5, "Command1", "Command2", false, "Option3_0", "", ""},
};

} // namespace

void TestPageWindows::opensFromTheMainMenu_data()
{
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<QString>("menuCaption");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("helpItem");
    QTest::addColumn<int>("helpContext");
    QTest::addColumn<QString>("apply");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<bool>("enterCancels");
    QTest::addColumn<QString>("enterOn");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("controlText");
    auto text = [](const char* s) { return QString::fromUtf8(s); };
    for (const PageRow& r : pageRows) {
        QTest::newRow(r.name) << text(r.menuButton) << text(r.menuCaption) << r.port << text(r.name) << text(r.caption)
                              << text(r.helpItem) << r.helpContext << text(r.apply) << text(r.cancel) << r.enterCancels
                              << text(r.enterOn) << text(r.control) << text(r.controlText);
    }
}

void TestPageWindows::opensFromTheMainMenu()
{
    QFETCH(QString, menuButton);
    QFETCH(QString, menuCaption);
    QFETCH(int, port);
    QFETCH(bool, enterCancels);
    // The first page on the whole program's start-up, the others on a copy
    // read from the adapter's state.
    if (QTest::currentDataTag() == QByteArrayView(pageRows[0].name))
        QVERIFY(session.start());
    else
        QVERIFY(session.startInProcess());
    if (!menuCaption.isEmpty())
        QCOMPARE(session.menu->button(menuButton)->text(), menuCaption);
    QPointer<screens::SettingsPage>& screen = session.screen;
    QVERIFY(session.open(menuButton));
    if (port != 0)
        QCOMPARE(screen->port(), port);
    QTEST(screen->objectName(), "name");
    QTEST(screen->windowTitle(), "caption");
    QCOMPARE(screen->body()->size(), QSize(563, 352));
    QCOMPARE(screen->size(), session.menu->size());
    QCOMPARE(screen->pos(), QPoint(100, 80));
    QVERIFY(!session.menu->isVisible());

    QFETCH(QString, control);
    if (!control.isEmpty()) {
        auto* button = screen->findChild<QAbstractButton*>(control);
        QVERIFY(button);
        QTEST(button->text(), "controlText");
    }
    QFETCH(QString, apply);
    QFETCH(QString, cancel);
    auto* applyButton = screen->findChild<QPushButton*>(apply);
    auto* cancelButton = screen->findChild<QPushButton*>(cancel);
    QVERIFY(applyButton && cancelButton);
    QCOMPARE(applyButton->text(), QStringLiteral("登録"));
    QCOMPARE(cancelButton->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b == cancelButton && enterCancels)
            QVERIFY(b->isDefault());
        else
            QVERIFY2(!b->isDefault() && (enterCancels || !b->autoDefault()), qPrintable(b->objectName()));
    }

    QFETCH(QString, helpItem);
    QAction* help = screen->findChild<QAction*>(helpItem);
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("ヘルプ(&H)"));
    help->trigger();
    QTEST(session.app->help.contexts.value(0), "helpContext");
    QCOMPARE(session.app->help.contexts.size(), 1);

    // Enter in a control presses "ｷｬﾝｾﾙ" or nothing; "ｷｬﾝｾﾙ" gives the menu
    // back where the page stands, sending nothing.
    screen->move(240, 170);
    QFETCH(QString, enterOn);
    QWidget* enterTarget = screen->findChild<QWidget*>(enterOn);
    QVERIFY(enterTarget);
    QTest::keyClick(enterTarget, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!enterCancels) {
        QVERIFY(!screen.isNull() && screen->isVisible());
        test::clickAndSettle(cancelButton);
    }
    QVERIFY(screen.isNull());
    QVERIFY(session.menu->isVisible());
    QCOMPARE(session.menu->pos(), QPoint(240, 170));
    QVERIFY(session.app->takeCommands().isEmpty());
}

// A page added to the window table gets its row in pageRows, in the table's order.
void TestPageWindows::everyPageOfTheWindowTableIsARow()
{
    QStringList pages;
    for (const shell::WindowEntry& entry : app::windows()) {
        if (entry.page)
            pages << QString::fromLatin1(entry.objectName);
    }
    QStringList rows;
    for (const PageRow& r : pageRows)
        rows << QString::fromLatin1(r.name);
    QCOMPARE(pages, rows);
}

RAVONEL_TEST_MAIN(TestPageWindows)
#include "tst_page_windows.moc"

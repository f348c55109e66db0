// The keyboard on the settings pages and the main menu, as a user drives
// them: no key throws typed work away, Enter presses the focused button and
// Tab enters an option group on its chosen button.
#include "test_registry.h"
#include "screen_session.h"
#include "screens/settings_page.h"
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace ravonel;

class TestPageKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void enterInAnEntryBoxMovesOn();
    void closingWithChangesAsksToDiscard_data();
    void closingWithChangesAsksToDiscard();
    void closingUnchangedAsksNothing();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void tabEntersAGroupOnItsChosenButton();

private:
    // Opens the page of the menu button, shown and active.
    screens::SettingsPage* openActive(const QString& menuButton);

    test::ScreenSession<screens::SettingsPage> session;
};

void TestPageKeys::cleanup()
{
    session.reset();
}

screens::SettingsPage* TestPageKeys::openActive(const QString& menuButton)
{
    if (!session.startInProcess() || !session.open(menuButton))
        return nullptr;
    session.screen->activateWindow();
    return QTest::qWaitForWindowActive(session.screen.data()) ? session.screen.data() : nullptr;
}

// TEL1's own subaddress: Enter keeps the page and what was typed.
void TestPageKeys::enterInAnEntryBoxMovesOn()
{
    screens::SettingsPage* page = openActive(QStringLiteral("Command2"));
    QVERIFY(page);
    QLineEdit* subaddress = page->textBox(QStringLiteral("Text2"));
    subaddress->setFocus();
    QTest::keyClicks(subaddress, QStringLiteral("1234"));
    QTest::keyClick(subaddress, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!session.screen.isNull() && page->isVisible());
    QVERIFY(!subaddress->hasFocus());
    QCOMPARE(subaddress->text(), QStringLiteral("1234"));
    QVERIFY(session.app->messages.shown.isEmpty());
    QVERIFY(session.app->takeCommands().isEmpty());
}

// 32 digits in a speed dial row, then each way of closing: the question
// comes once; Cancel keeps the page and the digits, OK closes sending nothing.
void TestPageKeys::closingWithChangesAsksToDiscard_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("ｷｬﾝｾﾙ") << "Command2";
    QTest::newRow("close box") << "close";
}

void TestPageKeys::closingWithChangesAsksToDiscard()
{
    QFETCH(QString, way);
    screens::SettingsPage* page = openActive(QStringLiteral("Command3"));
    QVERIFY(page);
    QLineEdit* row = page->textBox(QStringLiteral("Text1_0"));
    row->setFocus();
    const QString digits(32, u'7');
    test::typeInto(row, digits);
    const auto tryToClose = [&] {
        if (way == QLatin1String("Escape"))
            QTest::keyClick(row, Qt::Key_Escape);
        else if (way == QLatin1String("close"))
            page->close();
        else
            page->cancelButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    test::RecordingMessageBoxes& messages = session.app->messages;
    messages.answers = {shell::MessageAnswer::Cancel};
    tryToClose();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].title, QStringLiteral("短縮ダイヤル（TEL1ﾎﾟｰﾄ）"));
    QCOMPARE(messages.shown[0].text, QStringLiteral("変更した設定はまだ登録されていません。\r変更を破棄して閉じますか？"));
    QCOMPARE(messages.shown[0].style, shell::MessageStyle::OkCancelExclamation);
    QVERIFY(!session.screen.isNull() && page->isVisible());
    QCOMPARE(row->text(), digits);
    QVERIFY(!session.menu->isVisible());

    messages.answers = {shell::MessageAnswer::Ok};
    tryToClose();
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(session.screen.isNull());
    QVERIFY(session.menu->isVisible());
    QVERIFY(session.app->takeCommands().isEmpty());
}

// Typing a digit and taking it back again leaves the page as loaded.
void TestPageKeys::closingUnchangedAsksNothing()
{
    screens::SettingsPage* page = openActive(QStringLiteral("Command2"));
    QVERIFY(page);
    QLineEdit* address = page->textBox(QStringLiteral("Text1"));
    address->setFocus();
    address->end(false);
    QTest::keyClick(address, Qt::Key_5);
    QTest::keyClick(address, Qt::Key_Backspace);
    QTest::keyClick(address, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(session.screen.isNull());
    QVERIFY(session.app->messages.shown.isEmpty());
}

// Enter on "登録" of a page without a default button writes the page; on a
// main-menu button it opens that button's window.
void TestPageKeys::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Return") << "Return";
    QTest::newRow("keypad Enter") << "Enter";
}

void TestPageKeys::enterPressesTheFocusedButton()
{
    QFETCH(QString, key);
    const auto press = [&](QWidget* w) {
        if (key == QLatin1String("Return"))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QVERIFY(session.startInProcess());
    QPushButton* speedDial = session.menu->button(QStringLiteral("Command3"));
    session.menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(session.menu.get()));
    speedDial->setFocus();
    press(speedDial);
    QVERIFY(session.app->messages.shown.isEmpty());
    screens::SettingsPage* page = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<screens::SettingsPage*>(w); p && p->isVisible())
            page = p;
    }
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("Tan_A"));
    session.screen = page;
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page));
    page->applyButton()->setFocus();
    press(page->applyButton());
    QVERIFY(session.screen.isNull());
    QVERIFY(!session.app->takeCommands().isEmpty());
    QVERIFY(session.menu->isVisible());
}

// TEL1's receiver volume (Option9) as loaded, then chosen anew: Tab from the
// control before the group lands on the chosen button, and Space keeps it.
void TestPageKeys::tabEntersAGroupOnItsChosenButton()
{
    screens::SettingsPage* page = openActive(QStringLiteral("Command2"));
    QVERIFY(page);
    QButtonGroup* group = page->options(QStringLiteral("Option9"));
    QVERIFY(group && group->buttons().size() >= 2);
    for (const int chosen : {group->checkedId(), 0, 1}) {
        group->button(chosen)->setChecked(true);
        // The control the focus chain visits just before the group.
        QWidget* before = group->buttons().constFirst();
        for (int i = 0; i < 200 && group->buttons().contains(qobject_cast<QAbstractButton*>(before)); ++i)
            before = before->previousInFocusChain();
        before->setFocus();
        QWidget* landed = before;
        for (int i = 0; i < 60 && !group->buttons().contains(qobject_cast<QAbstractButton*>(landed)); ++i) {
            QTest::keyClick(landed, Qt::Key_Tab);
            landed = QApplication::focusWidget();
        }
        QCOMPARE(landed, group->button(chosen));
        QTest::keyClick(landed, Qt::Key_Space);
        QCOMPARE(group->checkedId(), chosen);
    }
}

RAVONEL_TEST_MAIN(TestPageKeys)
#include "tst_page_keys.moc"

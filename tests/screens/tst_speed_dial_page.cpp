/*
 * Drives the speed-dial screen of the ports TEL1 and TEL2 through its widgets and compares the
 * commands it sends with what the settings then hold. A test calls start(), optionally with an
 * emulator configuration, then open(port), types into the boxes, and applyPage() returns the
 * command lines sent. The session, the app with its settings and recorded messages, the menu and
 * the open screen are shared through the base class. The screen pointer turns null once the screen
 * has closed, so box texts have to be read before a successful apply.
 */
#include "test_registry.h"
#include "layout_check.h"
#include "page_test_base.h"
#include "screen_session.h"
#include "screen_driving.h"
#include "screens/settings_page.h"
#include "settings/device_settings.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include "widgets/window_font.h"
#include <QTest>

using namespace ravonel;
using SpeedDialScreen = screens::SettingsPage;
using settings::AddressPair;
using test::addressEntry;
using test::typeInto;

namespace {

// Goes through the page's own lookup. Box names carry the plain row number, Text1_5, while the
// registers use two digits, &Z105.
QLineEdit* addressBox(const SpeedDialScreen* page, int row)
{
    return page->textBox(QStringLiteral("Text1_%1").arg(row));
}

QLineEdit* subaddressBox(const SpeedDialScreen* page, int row)
{
    return page->textBox(QStringLiteral("Text2_%1").arg(row));
}

constexpr int rowCount = 20;

using Rows = QMap<int, QString>; // row number to the value as the adapter holds it

QString row2(int row)
{
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

// The register of a port's row as the commands name it: "&Z105".
QString speedDial(int port, int row)
{
    return QStringLiteral("&Z%1%2").arg(port).arg(row2(row));
}

// The twenty commands of a port whose rows are all empty but those given.
QStringList commandsFor(int port, const Rows& values)
{
    // The loop over the rows, not the map, sets the order, and rows missing from the map go out as
    // #. A row given with an empty value would yield nothing after the equals sign, so empty rows
    // must be left out of the map.
    QStringList commands;
    for (int row = 0; row < rowCount; ++row)
        commands << "AT" + speedDial(port, row) + "=" + values.value(row, QStringLiteral("#"));
    return commands;
}

} // namespace

class TestSpeedDialPage : public QObject, private test::PageTestBase {
    Q_OBJECT
public:
    TestSpeedDialPage() : PageTestBase({QStringLiteral("Tan_A"), QStringLiteral("Tan_B")}) {}

private Q_SLOTS:
    void cleanup();
    void rowsAndButtons();
    void layoutFitsTheWindow_data();
    void layoutFitsTheWindow();
    void fontChangeWhileOpen();
    void applyWithoutChangeSendsTheLoadedRows_data();
    void applyWithoutChangeSendsTheLoadedRows();
    void commandForms_data();
    void commandForms();
    void rowWithoutAddressIsRefused_data();
    void rowWithoutAddressIsRefused();
    void clearAllThenRegister_data();
    void clearAllThenRegister();
    void failedRowEndsTheWrite();
    void storedNonDigitIsNeitherShownNorWritten();

private:
    // Finds a widget by its object name, independently of the page's own textBox(), and gives null
    // if there is none. The screen has to be open.
    QLineEdit* box(const QString& name) const { return screen->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) const { return screen->findChild<QPushButton*>(name); }
    // Taken when the test object is built, before a test sets another application font, and put
    // back by cleanup().
    QFont defaultFont = QApplication::font();
};

// Qt Test calls this after each test function and each data row, failed or not, so neither a
// session nor a changed application font reaches the next one.
void TestSpeedDialPage::cleanup()
{
    session.reset();
    QApplication::setFont(defaultFont);
}

void TestSpeedDialPage::rowsAndButtons()
{
    QVERIFY(start());
    QVERIFY(open(2));
    QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("アドレス"));
    QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("サブアドレス"));
    for (int row = 0; row < rowCount; ++row) {
        const QString label = row2(row);
        auto* number = screen->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(row));
        QVERIFY(number);
        QCOMPARE(number->text(), label);
        QLineEdit* address = box(QStringLiteral("Text1_%1").arg(row));
        QLineEdit* subaddress = box(QStringLiteral("Text2_%1").arg(row));
        QVERIFY(address && subaddress);
        QCOMPARE(addressBox(screen, row), address);
        QCOMPARE(subaddressBox(screen, row), subaddress);
        QCOMPARE(number->buddy(), address);
        QCOMPARE(address->accessibleName(), "アドレス " + label);
        QCOMPARE(subaddress->accessibleName(), "サブアドレス " + label);
        QCOMPARE(address->maxLength(), 32);
        QCOMPARE(subaddress->maxLength(), 19);
    }
    // Every box runs the numeric entry filter, each on its own text.
    typeInto(box(QStringLiteral("Text1_3")), QStringLiteral("0a3-1 "));
    typeInto(box(QStringLiteral("Text2_19")), QStringLiteral("#45"));
    QCOMPARE(box(QStringLiteral("Text1_3"))->text(), QStringLiteral("031"));
    QCOMPARE(box(QStringLiteral("Text2_19"))->text(), QStringLiteral("45"));
    // The neighbouring row is still empty, so typing in one box does not spill into another.
    QCOMPARE(box(QStringLiteral("Text1_4"))->text(), QString());

    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"Command1", "全クリア"}, {"Command3", "登録"}, {"Command2", "ｷｬﾝｾﾙ"}};
    int lastTop = -1;
    for (const auto& b : buttons) {
        QPushButton* pushButton = button(QLatin1String(b.name));
        QVERIFY(pushButton);
        QCOMPARE(pushButton->text(), QString::fromUtf8(b.caption));
        QCOMPARE(pushButton->accessibleName(), QString::fromUtf8(b.caption));
        // One below the other, in this order, right of the rows.
        QVERIFY(pushButton->y() > lastTop);
        QVERIFY(pushButton->x() > box(QStringLiteral("Text2_0"))->geometry().right());
        lastTop = pushButton->y();
    }
}

void TestSpeedDialPage::layoutFitsTheWindow_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("pointSize");
    for (const int size : {8, 11, 14}) {
        QTest::addRow("TEL1 %d pt", size) << 1 << size;
        QTest::addRow("TEL2 %d pt", size) << 2 << size;
    }
}

void TestSpeedDialPage::layoutFitsTheWindow()
{
    QFETCH(int, port);
    QFETCH(int, pointSize);
    QFont font = defaultFont;
    font.setPointSize(pointSize);
    // Set before start(), so that the windows are created under this font already.
    QApplication::setFont(font);
    QVERIFY(start());
    QVERIFY(open(port));
    // Every control whole, every box holding all its digits.
    const QStringList faults = test::layoutFaults(screen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The window keeps its own font whatever the desktop's; the rows are never larger than it.
    const qreal windowPoints = widgets::windowFont().pointSizeF();
    QCOMPARE(button(QStringLiteral("Command3"))->font().pointSizeF(), windowPoints);
    QVERIFY(box(QStringLiteral("Text1_0"))->font().pointSizeF() <= windowPoints);
}

// Goes from 8 to 14 points and back with the screen open, and the last step must restore the first
// size exactly: a page that scaled from its current size instead of the given font could drift.
void TestSpeedDialPage::fontChangeWhileOpen()
{
    QFont font = defaultFont;
    font.setPointSize(8);
    QApplication::setFont(font);
    QVERIFY(start());
    QVERIFY(open(1));
    const qreal small = box(QStringLiteral("Text1_0"))->font().pointSizeF();
    font.setPointSize(14);
    QApplication::setFont(font);
    // Delivers events the font change may have posted, so that the layout is checked after the
    // page has reacted.
    QCoreApplication::sendPostedEvents();
    // Every control whole, every box holding all its digits.
    const QStringList faults = test::layoutFaults(screen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    font.setPointSize(8);
    QApplication::setFont(font);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(box(QStringLiteral("Text1_0"))->font().pointSizeF(), small);
    const QStringList after = test::layoutFaults(screen);
    QVERIFY2(after.isEmpty(), qPrintable(after.join(u'\n')));
}

void TestSpeedDialPage::applyWithoutChangeSendsTheLoadedRows_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<Rows>("rows"); // as the adapter holds them; the others empty

    // 32 digits, a slash and 19 digits: address and subaddress both at the length limit of their
    // boxes.
    const QString longest = QStringLiteral("00101234567890123456789012345678/1234567890123456789");
    QTest::newRow("TEL1") << 1
                          << Rows{{0, "0312345601"}, {1, "0663334444/12"}, {5, "117"}, {19, longest}};
    QTest::newRow("TEL2") << 2 << Rows{{0, "0120123456"}, {12, "99"}, {13, "1/2"}};
}

void TestSpeedDialPage::applyWithoutChangeSendsTheLoadedRows()
{
    QFETCH(int, port);
    // The alias Rows is needed here: the comma in the map type would split the macro's arguments.
    QFETCH(Rows, rows);
    emulator::Config config;
    // The other port is filled with 7 in every row, so rows loaded from or sent for the wrong port
    // would show up in the commands.
    for (int p = 1; p <= 2; ++p) {
        for (int row = 0; row < rowCount; ++row)
            config.registerValues[speedDial(p, row).toLatin1()] = p == port ? rows.value(row).toLatin1() : "7";
    }
    // Rows without a value are loaded empty and have to come back as #.
    applyUnchangedSends(config, commandsFor(port, rows), port);
}

void TestSpeedDialPage::commandForms_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subaddress");
    QTest::addColumn<QString>("command");
    QTest::newRow("TEL1 row 5, address") << 1 << 5 << "123" << "" << "AT&Z105=123";
    QTest::newRow("TEL1 row 5, address and subaddress") << 1 << 5 << "123" << "45" << "AT&Z105=123/45";
    QTest::newRow("TEL1 row 5, empty") << 1 << 5 << "" << "" << "AT&Z105=#";
    QTest::newRow("TEL2 row 12, address") << 2 << 12 << "99" << "" << "AT&Z212=99";
    // The entry filter drops the non-digits while typing: 0-9*9 becomes 099 and 1 2 becomes 12,
    // joined by the slash as 099/12.
    QTest::newRow("TEL2 row 12, typed non-digits") << 2 << 12 << "0-9*9" << "1 2" << "AT&Z212=099/12";
}

void TestSpeedDialPage::commandForms()
{
    QFETCH(int, port);
    QFETCH(int, row);
    QFETCH(QString, address);
    QFETCH(QString, subaddress);
    QFETCH(QString, command);
    QVERIFY(start());
    const settings::DeviceSettings before = app->context->settings;
    QVERIFY(open(port));
    typeInto(addressBox(screen, row), address);
    typeInto(subaddressBox(screen, row), subaddress);
    // Read from the boxes rather than taken from the test data, as the filter may have dropped
    // characters, and before applyPage(), which closes the screen.
    const AddressPair shown{addressBox(screen, row)->text(), subaddressBox(screen, row)->text()};

    const QList<QByteArray> sent = applyPage();
    QCOMPARE(sent.size(), rowCount);
    // One command per row from row 00 on, so the row number is the index: row 5 of TEL1 is the
    // sixth line.
    QCOMPARE(sent[row], command.toLatin1());
    QVERIFY(screen.isNull());
    settings::DeviceSettings& s = app->context->settings;
    QCOMPARE(addressEntry(s, speedDial(port, row)), shown);

    // Only that row changed; the other port is untouched.
    settings::DeviceSettings expected = before;
    // Comparing whole settings also shows that the 19 unedited rows were written back with the
    // values they were loaded with.
    addressEntry(expected, speedDial(port, row)) = shown;
    QCOMPARE(s, expected);

    // Opening the screen again shows what was registered.
    QVERIFY(open(port));
    QCOMPARE(addressBox(screen, row)->text(), shown.address);
    QCOMPARE(subaddressBox(screen, row)->text(), shown.subaddress);
}

void TestSpeedDialPage::rowWithoutAddressIsRefused_data()
{
    QTest::addColumn<QList<int>>("faultyRows"); // in the order they are reported
    QTest::newRow("row 7") << QList<int>{7};
    QTest::newRow("rows 3 and 7") << QList<int>{3, 7};
    QTest::newRow("rows 00 and 19") << QList<int>{0, 19};
}

// A row with a subaddress but no address is reported, the first one first,
// with the focus in its address box; nothing is sent and the screen stays.
void TestSpeedDialPage::rowWithoutAddressIsRefused()
{
    QFETCH(QList<int>, faultyRows);
    QVERIFY(start());
    const settings::DeviceSettings before = app->context->settings;
    QVERIFY(open(1));
    for (const int row : faultyRows) {
        addressBox(screen, row)->clear();
        typeInto(subaddressBox(screen, row), QStringLiteral("45"));
    }
    // Starts as true, so the first check below passes only after the hook has run and found the
    // flag clear.
    bool busyDuringMessage = true;
    app->messages.onShow = [&](const test::RecordingMessageBoxes::Shown&) { busyDuringMessage = app->context->commBusy; };

    // Each pass reports one row and then repairs it. For rows 3 and 7 the first attempt stops at
    // 3, which gets address 13, the second at 7, which gets 17, and the attempt after the loop
    // sends all twenty commands.
    for (const int row : faultyRows) {
        app->messages.shown.clear();
        QVERIFY(applyPage().isEmpty());
        QCOMPARE(app->messages.shown.size(), 1);
        QCOMPARE(app->messages.shown[0].title, QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"));
        QCOMPARE(app->messages.shown[0].text, QStringLiteral("入力ｴﾗｰ"));
        QCOMPARE(app->messages.shown[0].style, shell::MessageStyle::OkExclamation);
        QVERIFY(!busyDuringMessage);
        QVERIFY(!screen.isNull() && screen->isVisible());
        QCOMPARE(screen->focusWidget(), addressBox(screen, row));
        for (const char* name : {"Command1", "Command2", "Command3"})
            QVERIFY(button(QLatin1String(name))->isEnabled());
        // A refusal must leave the settings equal as a whole, so the rows ahead of the faulty one
        // may not be stored either.
        QCOMPARE(app->context->settings, before);
        // The user puts an address into the row and tries again.
        typeInto(addressBox(screen, row), QStringLiteral("1%1").arg(row));
    }
    app->messages.shown.clear();
    QCOMPARE(applyPage().size(), rowCount);
    QVERIFY(app->messages.shown.isEmpty());
    QVERIFY(screen.isNull());
}

void TestSpeedDialPage::clearAllThenRegister_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("TEL1") << 1;
    QTest::newRow("TEL2") << 2;
}

void TestSpeedDialPage::clearAllThenRegister()
{
    QFETCH(int, port);
    QVERIFY(start());
    settings::DeviceSettings& s = app->context->settings;
    settings::DeviceSettings before = s;
    QVERIFY(open(port));
    QVERIFY(!addressBox(screen, 0)->text().isEmpty()); // the adapter has rows to clear

    // Clearing empties every box and neither sends nor stores anything.
    test::clickAndSettle(button(QStringLiteral("Command1")));
    for (int row = 0; row < rowCount; ++row) {
        QVERIFY(addressBox(screen, row)->text().isEmpty());
        QVERIFY(subaddressBox(screen, row)->text().isEmpty());
    }
    QVERIFY(!screen.isNull() && screen->isVisible());
    QVERIFY(app->takeCommands().isEmpty());
    QCOMPARE(s, before);

    // An empty map makes every expected command end in #, so clearing reaches the adapter only
    // with this apply.
    QCOMPARE(applyPage(), lines(commandsFor(port, {})));
    for (int row = 0; row < rowCount; ++row) {
        QCOMPARE(addressEntry(s, speedDial(port, row)), AddressPair{});
        // 3 - port is the other port: 2 for 1 and 1 for 2.
        QCOMPARE(addressEntry(s, speedDial(3 - port, row)), addressEntry(before, speedDial(3 - port, row)));
    }
}

void TestSpeedDialPage::failedRowEndsTheWrite()
{
    emulator::Config config;
    // The values typed below are a 9 and the two-digit row, so this refuses the thirteenth
    // command, that of row 12.
    config.errorOn.insert("AT&Z112=912");
    QVERIFY(start(config));
    settings::DeviceSettings& s = app->context->settings;
    settings::DeviceSettings before = s;
    QVERIFY(open(1));
    // Gives the screen a position of its own, so that the last check can tell whether the menu
    // returns at that place.
    screen->move(300, 200);
    for (int row = 0; row < rowCount; ++row) {
        typeInto(addressBox(screen, row), QStringLiteral("9%1").arg(row2(row)));
        // Without this a loaded subaddress would add a slash part to the command, and neither the
        // expected lines nor the refused one would match.
        subaddressBox(screen, row)->clear();
    }

    // While the message is up the write has not ended: the buttons are
    // disabled, "全クリア" included, and the boxes stay enabled.
    bool openDuringMessage = false, busyDuringMessage = false, buttonsDisabled = false, boxesEnabled = false;
    // The states are recorded in the hook because the screen is gone by the time applyPage()
    // returns.
    app->messages.onShow = [&](const test::RecordingMessageBoxes::Shown&) {
        openDuringMessage = !screen.isNull() && screen->isVisible();
        busyDuringMessage = app->context->commBusy;
        buttonsDisabled = !button(QStringLiteral("Command1"))->isEnabled()
            && !button(QStringLiteral("Command2"))->isEnabled() && !button(QStringLiteral("Command3"))->isEnabled();
        boxesEnabled = addressBox(screen, 19)->isEnabled() && subaddressBox(screen, 19)->isEnabled();
    };

    QStringList expected;
    // Up to and including row 12: the refused command was sent, the seven after it were not.
    for (int row = 0; row <= 12; ++row)
        expected << QStringLiteral("AT&Z1%1=9%1").arg(row2(row));
    QCOMPARE(applyPage(), lines(expected));
    QCOMPARE(app->messages.texts(), QStringList{QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ")});
    QCOMPARE(app->messages.shown[0].title, QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"));
    QVERIFY(openDuringMessage);
    QVERIFY(busyDuringMessage);
    QVERIFY(buttonsDisabled);
    QVERIFY(boxesEnabled);

    // Rows 00 to 12 hold the screen's texts, rows 13 to 19 keep theirs.
    for (int row = 0; row < rowCount; ++row) {
        // Row 12 itself counts as stored, since its entry changes although the adapter refused the
        // command.
        const AddressPair expectedRow = row <= 12 ? AddressPair{QStringLiteral("9%1").arg(row2(row)), QString()}
                                                  : addressEntry(before, speedDial(1, row));
        QCOMPARE(addressEntry(s, speedDial(1, row)), expectedRow);
    }
    QVERIFY(screen.isNull());
    QVERIFY(!app->context->commBusy);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(300, 200));
}

void TestSpeedDialPage::storedNonDigitIsNeitherShownNorWritten()
{
    QVERIFY(start());
    settings::DeviceSettings& s = app->context->settings;
    // Put straight into the settings after start(), past the filter of the boxes, so that open()
    // meets text that typing would not produce.
    addressEntry(s, speedDial(1, 7)) = {QStringLiteral("03-1234 5678"), QStringLiteral("5x")};
    const QString longAddress = QStringLiteral("0123456789").repeated(4);
    addressEntry(s, speedDial(1, 19)) = {longAddress, QString()};
    QVERIFY(open(1));
    QCOMPARE(addressBox(screen, 7)->text(), QStringLiteral("0312345678"));
    // With the cursor at 0 a text too long for the box shows its beginning.
    QCOMPARE(addressBox(screen, 7)->cursorPosition(), 0);
    QCOMPARE(subaddressBox(screen, 7)->text(), QStringLiteral("5"));
    // A stored address longer than the box takes by typing is neither cut nor lost.
    QCOMPARE(addressBox(screen, 19)->text(), longAddress);

    // Applied without an edit: the screen writes what it shows, so the stored 03-1234 5678 is
    // replaced by 0312345678 in the command and in the settings.
    const QList<QByteArray> sent = applyPage();
    QCOMPARE(sent.value(7), QByteArray("AT&Z107=0312345678/5"));
    QCOMPARE(addressEntry(s, speedDial(1, 7)), (AddressPair{QStringLiteral("0312345678"), QStringLiteral("5")}));
    QCOMPARE(sent.value(19), "AT&Z119=" + longAddress.toLatin1());
}

RAVONEL_TEST_MAIN(TestSpeedDialPage)
#include "tst_speed_dial_page.moc"

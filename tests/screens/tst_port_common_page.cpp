/*
 * Drives the page whose object name is CommDat against an emulated adapter and checks what it
 * shows and which AT commands registering sends. A test sets the adapter's ROM text or registers,
 * calls start(), may then overwrite entries in the settings record, and calls open(); only after
 * that do the control lookups have a page to search. applyPage() returns the sent lines in a fixed
 * order, so the tests name a command by its position in that list. The ROM version decides how
 * long the list is: 9 commands on 1.40, 18 on 1.50 and 19 on 1.60.
 */
#include "test_registry.h"
#include "layout_check.h"
#include "app/windows.h"
#include "page_test_base.h"
#include "screen_session.h"
#include "modal_answer.h"
#include "screen_driving.h"
#include "screens/settings_page.h"
#include "settings/device_settings.h"
#include "shell/main_menu.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

using namespace ravonel;
using PortCommonScreen = screens::SettingsPage;
using test::numberEntry;
using test::textEntry;
using test::typeInto;

namespace {

using RegisterValues = QMap<QByteArray, QByteArray>;

// Applying untouched on the emulated adapter's factory values.
const QStringList basicCommands{"ATC02",   "ATC11",   "ATC22",   "AT$A6=1", "AT$B6=1",
                                "AT$N6=1", "AT$A5=1", "AT$B5=1", "AT$N5=1"};
// These follow the nine basic commands, so they take positions 9 to 17: $E0 at 9, the incoming
// masks at 10 to 12, the outgoing choices at 13 to 15 and the numbers from 16. The step values in
// the data tables below count the same way; inserting a command here shifts them all.
const QStringList iNumberCommands{"AT$E0=1",  "AT$A22=3", "AT$B22=2", "AT$N22=1",         "AT$A21=2",
                                  "AT$B21=1", "AT$N21=1", "AT$E1=0312340001", "AT$E2=0312340002"};

// The version is passed as text, not as a number, so the trailing zero survives: "1.40" gives "ROM
// Version V1.40".
QByteArray rom(const char* version)
{
    return QByteArray("ROM Version V") + version;
}

// The buttons' states, to see that a click changes nothing but its own control.
QMap<QString, QPair<bool, Qt::CheckState>> buttonStates(QWidget* screen)
{
    // Keyed by object name, so buttons sharing a name, or having none, fall together and the last
    // one found stands for them.
    QMap<QString, QPair<bool, Qt::CheckState>> states;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        // A check box is read through checkState() because isChecked() can't tell a partial tick
        // from a full one; other buttons have just the two states.
        const auto* box = qobject_cast<QCheckBox*>(b);
        states.insert(b->objectName(),
                      {b->isEnabled(), box ? box->checkState() : b->isChecked() ? Qt::Checked : Qt::Unchecked});
    }
    return states;
}

// The desktop fonts a screen must show whole at.
void desktopFonts()
{
    // Adds the column to the table of whichever _data() function is calling, so one list of sizes
    // serves both layout tests.
    QTest::addColumn<int>("pointSize");
    for (const int size : {8, 9, 11, 14})
        QTest::addRow("%d pt", size) << size;
}

// Reads pointSize from the current data row, so the calling test needs desktopFonts() in its
// _data() function. It is called before start(), so that the page is built and laid out with the
// font already in place.
void useDesktopFont()
{
    QFETCH(int, pointSize);
    // Starting from the current application font changes the size alone and keeps the family.
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    QApplication::setFont(font);
}

} // namespace

// The base class brings start(), open() and applyPage() along with the session, app, menu and
// screen that the tests use; what is added here is the lookup by object name and the expectations
// for this one page.
class TestPortCommonPage : public QObject, private test::PageTestBase {
    Q_OBJECT
public:
    // The name of this page's row in the window table, the same one portCommonTraits() looks up.
    TestPortCommonPage() : PageTestBase({QStringLiteral("CommDat")}) {}

private Q_SLOTS:
    void cleanup();
    void controls_data();
    void controls();
    void rowsStandLevelWithTheirLabels_data();
    void rowsStandLevelWithTheirLabels();
    void layoutFitsTheWindow_data();
    void layoutFitsTheWindow();
    void applyWithoutChangeSendsTheLoadedValues_data();
    void applyWithoutChangeSendsTheLoadedValues();
    void romVersionGatesTheINumberPart_data();
    void romVersionGatesTheINumberPart();
    void disabledThirdOutgoingButtonStaysSelectedOn150();
    void changesAreSentAndStored_data();
    void changesAreSentAndStored();
    void valueNoControlShowsIsKept_data();
    void valueNoControlShowsIsKept();
    void cablePulledWhileRegisteringLeadsToThePortChoice();

private:
    // Finds a control of the open page by object name. The default type covers push buttons, check
    // boxes and radio buttons alike. The result is null if the name is unknown or the control is
    // of another type, which valueNoControlShowsIsKept() uses to tell check boxes from radio
    // buttons.
    template <typename T = QAbstractButton>
    T* control(const QString& name) const
    {
        return screen->findChild<T*>(name);
    }
};

// Qt Test calls this after each data row, also when a check in the row failed, so the next row
// begins with a session of its own.
void TestPortCommonPage::cleanup()
{
    session.reset();
    QApplication::setFont(QFont());
}

void TestPortCommonPage::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("frame");      // object name of the frame holding it
    QTest::addColumn<QString>("frameTitle");

    // An empty caption means the button draws no text of its own; its accessible name then has to
    // carry both the column and the row, as in "TEL1 ｉ・ナンバー情報１". An empty frame means the frame is
    // not checked.
    const QString none;
    QTest::newRow("Option3_1") << "Option3_1" << none << "TEL1 発信者番号通知する" << "FrameNotification_0" << "TEL1";
    QTest::newRow("Option3_0") << "Option3_0" << none << "TEL1 発信者番号通知しない" << "FrameNotification_0" << "TEL1";
    QTest::newRow("Option4_0") << "Option4_0" << none << "TEL2 発信者番号通知しない" << "FrameNotification_1" << "TEL2";
    QTest::newRow("Option5_2") << "Option5_2" << none << "ﾃﾞｰﾀ Zelanﾈｯﾄ６４申込内容に従う" << "FrameNotification_2"
                               << "ﾃﾞｰﾀ";
    QTest::newRow("Check1_0") << "Check1_0" << "ＴＥＬ１ポート着信する" << "ＴＥＬ１ポート着信する"
                              << "FrameNoSubaddress" << "サブアドレスなし着信選択";
    QTest::newRow("Check1_2") << "Check1_2" << "データポート着信する" << "データポート着信する" << "FrameNoSubaddress"
                              << "サブアドレスなし着信選択";
    QTest::newRow("Check2_1") << "Check2_1" << "ＴＥＬ２ポート着信する" << "ＴＥＬ２ポート着信する" << "FrameGlobal"
                              << "グローバル着信選択";
    QTest::newRow("Option6_0") << "Option6_0" << "使用しない" << "使用しない" << "Frame16" << "ｉ・ナンバー";
    QTest::newRow("Option6_1") << "Option6_1" << "使用する" << "使用する" << "Frame16" << "ｉ・ナンバー";
    QTest::newRow("Check3_0") << "Check3_0" << none << "TEL1 ｉ・ナンバー情報１" << "Frame16" << "ｉ・ナンバー";
    QTest::newRow("Check4_2") << "Check4_2" << none << "ﾃﾞｰﾀ ｉ・ナンバー情報２" << "Frame16" << "ｉ・ナンバー";
    QTest::newRow("Check5_1") << "Check5_1" << none << "TEL2 ｉ・ナンバー情報３" << "Frame16" << "ｉ・ナンバー";
    QTest::newRow("Option7_0") << "Option7_0" << none << "TEL1 ｉ・ナンバー情報１" << "Frame14" << "TEL1";
    QTest::newRow("Option8_2") << "Option8_2" << none << "TEL2 ｉ・ナンバー情報３" << "Frame13" << "TEL2";
    QTest::newRow("Option9_1") << "Option9_1" << none << "ﾃﾞｰﾀ ｉ・ナンバー情報２" << "Frame12" << "ﾃﾞｰﾀ";
    QTest::newRow("Command2") << "Command2" << "登録" << "登録" << none << none;
    QTest::newRow("Command1") << "Command1" << "ｷｬﾝｾﾙ" << "ｷｬﾝｾﾙ" << none << none;
}

void TestPortCommonPage::controls()
{
    QFETCH(QString, name);
    QVERIFY(start());
    QVERIFY(open());
    QAbstractButton* button = control(name);
    QVERIFY(button);
    QTEST(button->text(), "caption");
    QTEST(button->accessibleName(), "accessibleName");
    QFETCH(QString, frame);
    // The button must be a direct child of the group box, since only its immediate parent is
    // looked at.
    if (!frame.isEmpty()) {
        auto* box = qobject_cast<QGroupBox*>(button->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->objectName(), frame);
        QTEST(box->title(), "frameTitle");
    }
    if (auto* option = qobject_cast<QRadioButton*>(button)) {
        // The name is the group's name and the button's id: "Option3_1" must be id 1 in group
        // "Option3". The id matters for what is sent: Option4_2 gives ATC22, while the outgoing
        // groups send id plus one, so Option8_1 gives AT$B21=2.
        const QStringList parts = name.split(u'_');
        QCOMPARE(option->group()->objectName(), parts[0]);
        QCOMPARE(option->group()->id(option), parts[1].toInt());
    }
    // The outgoing frame of TEL1 sits inside the i-number frame, so the button's grandparent is
    // Frame16.
    if (name.startsWith(QLatin1String("Option7")))
        QCOMPARE(button->parentWidget()->parentWidget()->objectName(), QStringLiteral("Frame16"));
}

void TestPortCommonPage::rowsStandLevelWithTheirLabels_data()
{
    desktopFonts();
}

// The caption-less buttons are read by the labels of their rows, so each
// row's label stands level with its buttons, in the designed order.
void TestPortCommonPage::rowsStandLevelWithTheirLabels()
{
    useDesktopFont();
    QVERIFY(start());
    QVERIFY(open());
    // The widgets lie in different frames, so their own coordinates can't be compared; each centre
    // is mapped to the page first.
    auto centre = [this](const QString& name) {
        QWidget* w = screen->findChild<QWidget*>(name);
        return w->mapTo(screen, w->rect().center()).y();
    };
    // One entry for each line of buttons across the port columns. In the i-number lines the text
    // box belongs to the row as well, followed by the three incoming check boxes and the three
    // outgoing options.
    const struct {
        const char* label;
        QStringList controls;
    } rows[] = {
        {"LabelNotification1", {"Option3_1", "Option4_1", "Option5_1"}},
        {"LabelNotification0", {"Option3_0", "Option4_0", "Option5_0"}},
        {"LabelNotification2", {"Option3_2", "Option4_2", "Option5_2"}},
        {"Label1", {"Text1_0", "Check3_0", "Check3_1", "Check3_2", "Option7_0", "Option8_0", "Option9_0"}},
        {"Label2", {"Text1_1", "Check4_0", "Check4_1", "Check4_2", "Option7_1", "Option8_1", "Option9_1"}},
        {"Label13", {"Text1_2", "Check5_0", "Check5_1", "Check5_2", "Option7_2", "Option8_2", "Option9_2"}},
    };
    for (const auto& row : rows) {
        const int labelY = centre(QString::fromLatin1(row.label));
        for (const QString& name : row.controls)
            QVERIFY2(qAbs(centre(name) - labelY) <= 2, qPrintable(name));
    }
    // From top to bottom the options run 1, 0, 2, so an option's id does not tell its place on the
    // page.
    QVERIFY(centre(QStringLiteral("Option3_1")) < centre(QStringLiteral("Option3_0")));
    QVERIFY(centre(QStringLiteral("Option3_0")) < centre(QStringLiteral("Option3_2")));
    QCOMPARE(control<QLabel>(QStringLiteral("LabelNotification2"))->text(), QStringLiteral("Zelanﾈｯﾄ６４申込内容に従う"));
    // The port columns' captions stand over their check boxes.
    for (int column = 0; column < 3; ++column) {
        // Label4, Label5 and Label6 head columns 0, 1 and 2. Here the horizontal centres are
        // compared, with the same tolerance of two pixels.
        QWidget* caption = control<QLabel>(QStringLiteral("Label%1").arg(4 + column));
        QWidget* box = control(QStringLiteral("Check3_%1").arg(column));
        QVERIFY(qAbs(caption->mapTo(screen, caption->rect().center()).x() - box->mapTo(screen, box->rect().center()).x()) <= 2);
    }
}

void TestPortCommonPage::layoutFitsTheWindow_data()
{
    desktopFonts();
}

void TestPortCommonPage::layoutFitsTheWindow()
{
    useDesktopFont();
    QVERIFY(start());
    QVERIFY(open());
    // The faults come back as a list, so a failing row prints them all at once, one to a line.
    const QStringList faults = test::layoutFaults(screen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestPortCommonPage::applyWithoutChangeSendsTheLoadedValues_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<QStringList>("commands");
    // The 1.40 list ends before $E0, 1.50 adds the i-number commands with two numbers, and 1.60
    // adds the third number at the very end, so the earlier positions are the same on every
    // version listed.
    QTest::newRow("1.40: 9 commands") << rom("1.40") << basicCommands;
    QTest::newRow("1.50: 18 commands") << rom("1.50") << basicCommands + iNumberCommands;
    QTest::newRow("1.60: 19 commands") << rom("1.60")
                                       << basicCommands + iNumberCommands + QStringList{"AT$E3=0312340003"};
}

void TestPortCommonPage::applyWithoutChangeSendsTheLoadedValues()
{
    QFETCH(QByteArray, romText);
    emulator::Config config;
    config.romText = romText;
    QFETCH(QStringList, commands);
    applyUnchangedSends(config, commands);
}

void TestPortCommonPage::romVersionGatesTheINumberPart_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<int>("numbers"); // the i-numbers the adapter has
    QTest::newRow("1.40") << rom("1.40") << 0;
    QTest::newRow("1.50") << rom("1.50") << 2;
    QTest::newRow("1.60") << rom("1.60") << 3;
}

void TestPortCommonPage::romVersionGatesTheINumberPart()
{
    QFETCH(QByteArray, romText);
    QFETCH(int, numbers);
    emulator::Config config;
    config.romText = romText;
    // Every number rings every port; bit 4 is there only from 1.60.
    config.registerValues = {{"$A22", numbers == 3 ? "7" : "3"}, {"$B22", numbers == 3 ? "7" : "3"},
                             {"$N22", numbers == 3 ? "7" : "3"}};
    QVERIFY(start(config));
    // The entries are overwritten after start() and before open(): the page then has to show
    // values that did not come from the adapter, such as a third number on 1.50.
    settings::DeviceSettings& s = app->context->settings;
    // Whatever the record holds for registers the adapter lacks is not shown.
    for (const char* reg : {"$A22", "$B22", "$N22"})
        numberEntry(s, QLatin1String(reg)) = 7;
    for (const char* reg : {"$E1", "$E2", "$E3"})
        textEntry(s, QLatin1String(reg)) = QStringLiteral("0312");
    QVERIFY(open());

    const bool part = numbers > 0;
    QCOMPARE(control<QGroupBox>(QStringLiteral("Frame16"))->isEnabled(), part);
    QCOMPARE(control(QStringLiteral("Option6_0"))->isEnabled(), part);
    QCOMPARE(control(QStringLiteral("Option6_1"))->isEnabled(), part);
    QCOMPARE(control(QStringLiteral("Option6_1"))->isChecked(), part); // $E0 = 1
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
        QCOMPARE(control<QLabel>(QLatin1String(label))->isEnabled(), part);
    // Label13 is the caption of the third number, so it needs 1.60, while the labels above follow
    // the i-number part as a whole and are already enabled on 1.50.
    QCOMPARE(control<QLabel>(QStringLiteral("Label13"))->isEnabled(), numbers == 3);
    QCOMPARE(control<QLabel>(QStringLiteral("Label13"))->text(), QStringLiteral("i・ナンバー情報３"));
    // n is the index of the i-number, from 0. Number n owns Text1_n, the check boxes Check(3+n)_0
    // to Check(3+n)_2 and option n of each outgoing group, so on 1.50 everything with n = 2 must
    // be disabled.
    for (int n = 0; n < 3; ++n) {
        const bool has = n < numbers;
        auto* text = control<QLineEdit>(QStringLiteral("Text1_%1").arg(n));
        QCOMPARE(text->isEnabled(), has);
        QCOMPARE(text->text(), has ? QStringLiteral("0312") : QString());
        QCOMPARE(text->maxLength(), 20);
        for (int column = 0; column < 3; ++column) {
            QAbstractButton* check = control(QStringLiteral("Check%1_%2").arg(3 + n).arg(column));
            QCOMPARE(check->isEnabled(), has);
            // The record holds 7 for each port, yet on 1.50 the boxes of the third number stay
            // unticked: bit 4 is not shown where the adapter has no such number.
            QCOMPARE(check->isChecked(), has);
        }
        for (const char* group : {"Option7", "Option8", "Option9"}) {
            QAbstractButton* option = control(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(n));
            QCOMPARE(option->isEnabled(), has);
        }
    }
    for (const char* frame : {"Frame14", "Frame13", "Frame12"})
        QCOMPARE(control<QGroupBox>(QLatin1String(frame))->isEnabled(), part);
    for (const char* group : {"Option7", "Option8", "Option9"}) {
        const QButtonGroup* g = screen->findChild<QButtonGroup*>(QLatin1String(group));
        // Without the i-number part no outgoing option is selected at all, rather than one being
        // selected and greyed.
        QCOMPARE(g->checkedButton() != nullptr, part);
    }
    // The note and its bracket are greyed without the i-number part.
    QCOMPARE(control<QLabel>(QStringLiteral("Label12"))->isEnabled(), part);
    for (int line = 2; line <= 7; ++line) {
        auto* drawn = screen->findChild<QFrame*>(QStringLiteral("Line%1").arg(line));
        QVERIFY(drawn);
        QCOMPARE(drawn->palette().color(QPalette::WindowText) == QColor(128, 128, 128), !part);
    }
    // The settings of all ports stay usable.
    for (const char* name : {"Option3_0", "Option4_1", "Option5_2", "Check1_0", "Check2_2"})
        QVERIFY(control(QLatin1String(name))->isEnabled());

    // Registering writes the numbers the adapter has, and never bit 4 before 1.60.
    const QList<QByteArray> sent = applyPage();
    // The 16 are the nine basic commands, $E0, three incoming masks and three outgoing choices;
    // then comes one command per number, giving 18 on 1.50 and 19 on 1.60.
    QCOMPARE(sent.size(), part ? 16 + numbers : 9);
    if (part) {
        const QByteArray bits = numbers == 3 ? "7" : "3";
        // Position 9 is $E0, so the masks start at 10. On 1.50 the record's 7 goes out as 3, with
        // bit 4 taken off.
        QCOMPARE(sent.mid(10, 3), (QList<QByteArray>{"AT$A22=" + bits, "AT$B22=" + bits, "AT$N22=" + bits}));
        QCOMPARE(sent.mid(16), lines(QStringList{"AT$E1=0312", "AT$E2=0312", "AT$E3=0312"}.mid(0, numbers)));
    }
    // The third number stays in the record on versions that neither show nor send it; registering
    // must not blank it.
    QCOMPARE(textEntry(s, QStringLiteral("$E3")), QStringLiteral("0312"));
}

void TestPortCommonPage::disabledThirdOutgoingButtonStaysSelectedOn150()
{
    emulator::Config config;
    config.romText = rom("1.50");
    QVERIFY(start(config));
    // The outgoing choice 3 names a number that 1.50 lacks, and the mask 6 is bits 2 and 4. The
    // two are treated differently: the choice stays selected on its disabled button and is sent as
    // 3, while the mask loses bit 4 and is sent as 2.
    numberEntry(app->context->settings, QStringLiteral("$A21")) = 3;
    numberEntry(app->context->settings, QStringLiteral("$B22")) = 6;
    QVERIFY(open());
    QAbstractButton* third = control(QStringLiteral("Option7_2"));
    QVERIFY(!third->isEnabled());
    QVERIFY(third->isChecked());
    QVERIFY(!control(QStringLiteral("Check5_1"))->isChecked());
    const QList<QByteArray> sent = applyPage();
    // value() gives an empty array if fewer commands were sent, so the comparison fails with a
    // message instead of running past the end of the list.
    QCOMPARE(sent.value(11), QByteArray("AT$B22=2"));
    QCOMPARE(sent.value(13), QByteArray("AT$A21=3"));
}

void TestPortCommonPage::changesAreSentAndStored_data()
{
    QTest::addColumn<RegisterValues>("values");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("box"); // a text box to type into
    QTest::addColumn<QString>("typed");
    // Positions in the 19-command list whose line changes. commands holds the new line for each
    // position in the same order, so both lists must have the same length.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QStringList>("commands");

    // An empty map leaves the emulated adapter on its factory values.
    const RegisterValues factory;
    const QList<int> e0{9};
    QTest::newRow("使用しない changes nothing else")
        << factory << QStringList{"Option6_0"} << QString() << QString() << e0 << QStringList{"AT$E0=0"};
    // The mask starts at 3, numbers 1 and 2. Clicking Check4_0 removes bit 2 and clicking Check5_0
    // adds bit 4, which leaves 1 + 4 = 5.
    QTest::newRow("numbers 1 and 3 ring TEL1")
        << RegisterValues{{"$A22", "3"}} << QStringList{"Check4_0", "Check5_0"} << QString() << QString()
        << QList<int>{10} << QStringList{"AT$A22=5"};
    QTest::newRow("TEL2 calls out with number 2")
        << RegisterValues{{"$B21", "1"}} << QStringList{"Option8_1"} << QString() << QString() << QList<int>{14}
        << QStringList{"AT$B21=2"};
    QTest::newRow("data port calls out with number 3")
        << factory << QStringList{"Option9_2"} << QString() << QString() << QList<int>{15} << QStringList{"AT$N21=3"};
    // The typed text is empty on purpose: the test decides by the box name whether to type, so
    // this row clears the box. A cleared number is sent as "#".
    QTest::newRow("first number cleared")
        << factory << QStringList{} << "Text1_0" << "" << QList<int>{16} << QStringList{"AT$E1=#"};
    QTest::newRow("third number typed with non-digits")
        << factory << QStringList{} << "Text1_2" << "03-1234" << QList<int>{18} << QStringList{"AT$E3=031234"};
    // The acceptance registers run against the tick: 0 is a ticked box and 1 an unticked one, so
    // clicking the box at 0 sends 1.
    QTest::newRow("data port global calls unticked")
        << RegisterValues{{"$N5", "0"}} << QStringList{"Check2_2"} << QString() << QString() << QList<int>{8}
        << QStringList{"AT$N5=1"};
    QTest::newRow("data port global calls ticked")
        << RegisterValues{{"$N5", "1"}} << QStringList{"Check2_2"} << QString() << QString() << QList<int>{8}
        << QStringList{"AT$N5=0"};
    QTest::newRow("TEL2 as subscribed")
        << RegisterValues{{"C2", "0"}} << QStringList{"Option4_2"} << QString() << QString() << QList<int>{2}
        << QStringList{"ATC22"};
    // The clicks are made in the opposite order to the commands, because the order sent is that of
    // the page: the data port's C0 comes before TEL1's C1.
    QTest::newRow("data port does not notify, TEL1 notifies")
        << RegisterValues{{"C1", "0"}} << QStringList{"Option5_0", "Option3_1"} << QString() << QString()
        << QList<int>{0, 1} << QStringList{"ATC00", "ATC11"};
    QTest::newRow("TEL2 takes calls without subaddress")
        << RegisterValues{{"$B6", "1"}} << QStringList{"Check1_1"} << QString() << QString() << QList<int>{4}
        << QStringList{"AT$B6=0"};
}

void TestPortCommonPage::changesAreSentAndStored()
{
    QFETCH(RegisterValues, values);
    QFETCH(QStringList, clicks);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QList<int>, steps);
    QFETCH(QStringList, commands);
    emulator::Config config;
    config.registerValues = values;
    QVERIFY(start(config));

    // What registering unchanged would send, then this row's changes.
    QVERIFY(open());
    // The baseline is taken from the page itself, so a row that starts from other register values
    // needs to list just the commands it changes.
    QList<QByteArray> expected = applyPage();
    // 19 is the full list of a 1.60 adapter, so every step from 0 to 18 exists and the third
    // number can be edited.
    QCOMPARE(expected.size(), 19);
    for (int i = 0; i < steps.size(); ++i) {
        // A row whose command equals the baseline would pass even if the click did nothing.
        QVERIFY2(expected[steps[i]] != commands[i].toLatin1(), "the row must change something");
        expected[steps[i]] = commands[i].toLatin1();
    }

    QVERIFY(open());
    const auto states = buttonStates(screen);
    for (const QString& name : clicks)
        QTest::mouseClick(control(name), Qt::LeftButton);
    if (!box.isEmpty())
        typeInto(control<QLineEdit>(box), typed);
    // No control reacts to another's change: only the clicked ones, and the
    // other buttons of a clicked option group, differ.
    const auto after = buttonStates(screen);
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        // Clicking Option5_0 excuses Option5_1 and Option5_2 too, since selecting one option
        // releases another. Check boxes share a prefix without being exclusive, so a click on
        // Check4_0 excuses that box alone.
        const bool clickedGroup = std::any_of(clicks.cbegin(), clicks.cend(), [&](const QString& c) {
            return c == it.key() || (c.startsWith(QLatin1String("Option")) && it.key().section(u'_', 0, 0) == c.section(u'_', 0, 0));
        });
        if (!clickedGroup)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    QCOMPARE(applyPage(), expected);
    QVERIFY(app->messages.shown.isEmpty());

    // Each entry holds what was sent for it, so the screen opens showing it.
    QVERIFY(open());
    if (!box.isEmpty())
        QCOMPARE(control<QLineEdit>(box)->text(), QString(typed).remove(u'-'));
    // Registering once more without a change must repeat the same commands, which shows that the
    // record and the controls agree after the first time.
    QCOMPARE(applyPage(), expected);
}

void TestPortCommonPage::valueNoControlShowsIsKept_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("shownTicked");   // the controls of the entry shown ticked or selected
    QTest::addColumn<QStringList>("shownPartial");  // check boxes shown partially ticked
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("clicked");           // then clicked, or nothing
    QTest::addColumn<QByteArray>("sent");

    const QByteArray v160 = rom("1.60");
    const QStringList none;
    QTest::newRow("notification 5") << v160 << "C1" << 5 << none << none << 1 << QString() << QByteArray("ATC15");
    QTest::newRow("notification -1") << v160 << "C0" << -1 << none << none << 0 << QString() << QByteArray("ATC0-1");
    // Only 0 and 1 have a tick state, so 2 shows as a partial tick and is sent back as 2. In the
    // next row a click turns the partial tick into a full one, which sends 0.
    QTest::newRow("acceptance 2: partial, kept")
        << v160 << "$A6" << 2 << none << QStringList{"Check1_0"} << 3 << QString() << QByteArray("AT$A6=2");
    QTest::newRow("acceptance 2, clicked: ticked")
        << v160 << "$A6" << 2 << none << QStringList{"Check1_0"} << 3 << "Check1_0" << QByteArray("AT$A6=0");
    QTest::newRow("global acceptance -1 of the data port")
        << v160 << "$N5" << -1 << none << QStringList{"Check2_2"} << 8 << QString() << QByteArray("AT$N5=-1");
    QTest::newRow("service 2") << v160 << "$E0" << 2 << none << none << 9 << QString() << QByteArray("AT$E0=2");
    // 9 is 8 + 1: the box for bit 1 is ticked and the 8 has no box. Untouched, 9 goes back whole;
    // once Check4_1 is clicked the value is rebuilt from the boxes as 1 + 2 = 3 and the 8 is gone.
    QTest::newRow("incoming 9: number 1 shown, kept")
        << v160 << "$B22" << 9 << QStringList{"Check3_1"} << none << 11 << QString() << QByteArray("AT$B22=9");
    QTest::newRow("incoming 9, number 2 ticked: what the boxes show")
        << v160 << "$B22" << 9 << QStringList{"Check3_1"} << none << 11 << "Check4_1" << QByteArray("AT$B22=3");
    QTest::newRow("incoming -1: all shown, kept") << v160 << "$N22" << -1
                                                  << QStringList{"Check3_2", "Check4_2", "Check5_2"} << none << 12
                                                  << QString() << QByteArray("AT$N22=-1");
    // 13 is 8 + 4 + 1. Because of the 8 it is kept whole, bit 4 included, although 1.50 has no
    // third number. A mask the boxes can express is trimmed instead, as 6 becomes 2 in
    // disabledThirdOutgoingButtonStaysSelectedOn150().
    QTest::newRow("incoming 13 on 1.50, kept with bit 4")
        << rom("1.50") << "$A22" << 13 << QStringList{"Check3_0"} << none << 10 << QString() << QByteArray("AT$A22=13");
    // The outgoing options stand for 1 to 3, so 0 and 4 lie just outside on either side and select
    // nothing.
    QTest::newRow("outgoing 0") << v160 << "$N21" << 0 << none << none << 15 << QString() << QByteArray("AT$N21=0");
    QTest::newRow("outgoing 4") << v160 << "$A21" << 4 << none << none << 13 << QString() << QByteArray("AT$A21=4");
}

// A value that no control can show is shown as
// far as it can be and goes back to the adapter unchanged unless the user
// changes its control.
void TestPortCommonPage::valueNoControlShowsIsKept()
{
    QFETCH(QByteArray, romText);
    QFETCH(QString, reg);
    QFETCH(int, value);
    emulator::Config config;
    config.romText = romText;
    QVERIFY(start(config));
    numberEntry(app->context->settings, reg) = static_cast<qint16>(value);
    QVERIFY(open());

    // The controls of that entry.
    static const QMap<QString, QStringList> controlsOf{
        {"C0", {"Option5_0", "Option5_1", "Option5_2"}},
        {"C1", {"Option3_0", "Option3_1", "Option3_2"}},
        {"$A6", {"Check1_0"}},
        {"$N5", {"Check2_2"}},
        {"$E0", {"Option6_0", "Option6_1"}},
        {"$A22", {"Check3_0", "Check4_0", "Check5_0"}},
        {"$B22", {"Check3_1", "Check4_1", "Check5_1"}},
        {"$N22", {"Check3_2", "Check4_2", "Check5_2"}},
        {"$A21", {"Option7_0", "Option7_1", "Option7_2"}},
        {"$N21", {"Option9_0", "Option9_1", "Option9_2"}},
    };
    QFETCH(QStringList, shownTicked);
    QFETCH(QStringList, shownPartial);
    // A register missing from the map gives an empty list and this loop then checks nothing, so a
    // data row for a new register needs an entry in controlsOf too.
    for (const QString& name : controlsOf.value(reg)) {
        auto* check = control<QCheckBox>(name);
        // The lookup as a check box gives null for a radio button, which is then read through
        // isChecked().
        const Qt::CheckState state = check ? check->checkState() : control(name)->isChecked() ? Qt::Checked : Qt::Unchecked;
        const Qt::CheckState expected = shownPartial.contains(name) ? Qt::PartiallyChecked
            : shownTicked.contains(name)                            ? Qt::Checked
                                                                    : Qt::Unchecked;
        QCOMPARE(state, expected);
    }
    QFETCH(QString, clicked);
    if (!clicked.isEmpty())
        QTest::mouseClick(control(clicked), Qt::LeftButton);
    QFETCH(int, step);
    QTEST(applyPage().value(step), "sent");
}

// On the whole program over its line, which the adapter hangs up.
void TestPortCommonPage::cablePulledWhileRegisteringLeadsToThePortChoice()
{
    QVERIFY(session.start());
    QVERIFY(open());
    // Counted after open(), so the line drops on the first command that registering sends and not
    // while the page is being opened.
    const int next = app->adapter.commandsHandled() + 1;
    app->adapter.updateConfig([next](emulator::Config& c) { c.hangupAfter = next; });
    // The answer has to be arranged before the click, because the port choice is modal and would
    // otherwise wait for a user. In that dialog Command2 is "ｷｬﾝｾﾙ", while on the page the same
    // name is "登録".
    auto answered = test::answerModal(QStringLiteral("ComSel"), [](QWidget* choice) {
        choice->findChild<QAbstractButton*>(QStringLiteral("Command2"))->click(); // "ｷｬﾝｾﾙ"
    });

    test::clickAndSettle(control<QPushButton>(QStringLiteral("Command2")));

    QTRY_VERIFY(*answered);
    // The port message names the device that stopped answering.
    QCOMPARE(app->messages.texts(),
             (QStringList{QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ"), QStringLiteral("COMﾎﾟｰﾄ 1 がｵｰﾌﾟﾝできません。\r%1: ﾃﾞﾊﾞｲｽが応答しません。")
                                                              .arg(app->adapter.slavePath())}));
    // The page may already be deleted or merely hidden by now; either counts as closed. The menu
    // must not come back, since there is no adapter left to work with.
    QVERIFY(screen.isNull() || !screen->isVisible());
    QVERIFY(!menu->isVisible());
    QCOMPARE(app->context->deviceState(), link::NoAdapter);
}

RAVONEL_TEST_MAIN(TestPortCommonPage)
#include "tst_port_common_page.moc"

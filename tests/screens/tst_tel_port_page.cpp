/*
 * Drives the settings page of one telephone port against an emulated adapter and checks what the
 * page shows, which commands it sends and what the settings hold afterwards. A test starts a
 * session, may overwrite settings entries, opens the page with open(port), operates its controls
 * and calls applyPage(), which registers and returns the command lines that went out. Entries have
 * to be set before open(), because the page takes its values from them when it opens. Commands are
 * identified by position: 0 to 10 follow registersOf(), and 11 is the address command. Applying
 * also closes the page, so a test that needs it again has to reopen it.
 */
#include "test_registry.h"
#include "app/windows.h"
#include "page_test_base.h"
#include "screen_session.h"
#include "screen_driving.h"
#include "screens/settings_page.h"
#include "settings/device_settings.h"
#include "shell/main_menu.h"
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace ravonel;
using TelPortScreen = screens::SettingsPage;

namespace {

using RegisterValues = QMap<QByteArray, QByteArray>;

using test::numberEntry;
using test::typeInto;

// Read-only counterpart of test::numberEntry, whose result the tests assign to. It accepts const
// settings, such as the snapshots named before. The register must be known to keyForRegister() and
// stand for a number; std::get throws for another kind of key.
qint16 numberEntry(const settings::DeviceSettings& s, const QString& reg)
{
    return s.number(std::get<settings::NumberKey>(*settings::keyForRegister(reg)));
}

// Gives a reference into s, so a test can assign a whole address and subaddress pair in one
// statement.
settings::AddressPair& ownAddress(settings::DeviceSettings& s, int port)
{
    return s.address(settings::AddressKey{settings::AddressReg::OwnAddress, port});
}
// Same lookup for a const snapshot, used to compare a port's address with what it was before
// applying.
const settings::AddressPair& ownAddress(const settings::DeviceSettings& s, int port)
{
    return s.address(settings::AddressKey{settings::AddressReg::OwnAddress, port});
}

// The registers of a port in the order the screen writes them.
QStringList registersOf(int port)
{
    const QString p = QString::number(port);
    // Port 1 uses the letter A and port 2 the letter B, while &H and \T carry the port number
    // itself. Port 1 therefore starts with $A1, $A3, &H1 and ends with \T1/2*, \T1/1*.
    const QString l = port == 1 ? QStringLiteral("A") : QStringLiteral("B");
    // The index in this list is also the index of the register's command in the result of
    // applyPage(), so the order must not change on its own. The asterisk belongs to the \T names:
    // their value follows directly, as in AT\T1/2*2, whereas a $ register has an equals sign, as
    // in AT$A1=2.
    return {"$" + l + "1",  "$" + l + "3",  "&H" + p,       "$" + l + "8",  "$" + l + "9",  "$" + l + "10",
            "$" + l + "11", "$" + l + "12", "$" + l + "13", "\\T" + p + "/2*", "\\T" + p + "/1*"};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the slot of the same name. A new test therefore has to be declared under private Q_SLOTS, while
// helpers such as radio() stay outside that section.
class TestTelPortPage : public QObject, private test::PageTestBase {
    Q_OBJECT
public:
    TestTelPortPage() : PageTestBase({QStringLiteral("Ana_A"), QStringLiteral("Ana_B")}) {}

private Q_SLOTS:
    void cleanup();
    void controls_data();
    void controls();
    void textBoxes();
    void loadsTheEntries_data();
    void loadsTheEntries();
    void valueNoButtonShowsIsSentBackUnchanged_data();
    void valueNoButtonShowsIsSentBackUnchanged();
    void romBelow110DisablesZelanCallWaiting_data();
    void romBelow110DisablesZelanCallWaiting();
    void applyWithoutChangeSendsTheLoadedValues_data();
    void applyWithoutChangeSendsTheLoadedValues();
    void changesAreSentAndStored_data();
    void changesAreSentAndStored();
    void storedAddressIsShownAndWrittenWithoutNonDigits();
    void failedCommandEndsTheSequence();
    void busyScreenRefusesToClose_data();
    void busyScreenRefusesToClose();
    void controlChangedDuringTheSequenceIsTaken();

private:
    QRadioButton* radio(const QString& name) const;
};

// Qt Test calls this after each run of a test function, once per data row and also after a
// failure. The next run has to create its own session with start().
void TestTelPortPage::cleanup()
{
    session.reset();
}

// The name is the group and the button's index, such as Option9_1. The result is null if the page
// has no such button, and callers use it unchecked, so the name must exist.
QRadioButton* TestTelPortPage::radio(const QString& name) const
{
    return screen->findChild<QRadioButton*>(name);
}

void TestTelPortPage::controls_data()
{
    // An empty frame or outerFrame means that no titled group box is expected at that level.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("outerFrame");

    struct Group {
        const char* name;
        const char* frame;
        const char* outer;
        // The position of a caption is the index of its button, so reordering the captions changes
        // which button is expected to carry which text.
        QStringList captions;
    };
    const Group groups[] = {
        {"Option9", "通信クラス", "", {"電話", "ＦＡＸ", "なし"}},
        {"Option13", "識別着信", "", {"しない", "する"}},
        {"Option6", "受話音量調整", "", {"小", "標準"}},
        {"Option19", "呼出信号設定", "", {"呼出信号１", "呼出信号２"}},
        {"Option3", "発信電話番号通知", "ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ", {"しない", "する"}},
        {"Option5", "着信電話番号通知", "ﾓﾃﾞﾑﾀﾞｲﾔﾙｲﾝ", {"しない", "する"}},
        {"Option8", "転送元電話番号通知", "", {"しない", "する"}},
        {"Option11", "発ｻﾌﾞｱﾄﾞﾚｽ付加設定", "ﾅﾝﾊﾞｰ･ﾃﾞｨｽﾌﾟﾚｲ", {"しない", "する"}},
        {"Option14", "着ｻﾌﾞｱﾄﾞﾚｽ付加設定", "ﾓﾃﾞﾑﾀﾞｲﾔﾙｲﾝ", {"しない", "する"}},
        {"Option1", "キャッチホン", "", {"使用しない", "疑似キャッチホン", "Zelanキャッチホン"}},
        {"Option2", "着信拒否", "", {"しない", "する"}},
    };
    // Expands a group into one row per button: Option9 with three captions gives Option9_0,
    // Option9_1 and Option9_2. The row name is a temporary string, which is fine because newRow()
    // copies it.
    for (const Group& g : groups) {
        for (int i = 0; i < g.captions.size(); ++i) {
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(g.name)).arg(i);
            QTest::newRow(qPrintable(name)) << name << g.captions[i] << QString::fromUtf8(g.frame)
                                            << QString::fromUtf8(g.outer);
        }
    }
    QTest::newRow("Command1") << "Command1" << "登録" << "" << "";
    QTest::newRow("Command2") << "Command2" << "ｷｬﾝｾﾙ" << "" << "";
}

void TestTelPortPage::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, frame);
    QFETCH(QString, outerFrame);
    QVERIFY(start());
    QVERIFY(open(1));

    auto* control = screen->findChild<QAbstractButton*>(name);
    QVERIFY(control);
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->accessibleName(), caption);
    // The cast gives null when the parent is not a group box. That case is compared as an empty
    // title, which matches the empty frame of the two push buttons.
    auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
    QCOMPARE(box ? box->title() : QString(), frame);
    if (box) {
        QCOMPARE(box->accessibleName(), frame);
        auto* outer = qobject_cast<QGroupBox*>(box->parentWidget());
        QCOMPARE(outer ? outer->title() : QString(), outerFrame);
    }
    // Push buttons skip this block. For a radio button the object name is split, so Option9_2 must
    // belong to the group Option9 with id 2. The id matters because it ties a button to its place
    // in the group, independent of the order in which buttons were created.
    if (auto* option = qobject_cast<QRadioButton*>(control)) {
        const QStringList parts = name.split(u'_');
        QButtonGroup* group = option->group();
        QVERIFY(group);
        QCOMPARE(group->objectName(), parts[0]);
        QCOMPARE(group->id(option), parts[1].toInt());
        QVERIFY(group->exclusive());
    }
}

void TestTelPortPage::textBoxes()
{
    QVERIFY(start());
    // Port 2 is opened here, whereas controls() looks at port 1, so both variants of the page have
    // their layout looked at.
    QVERIFY(open(2));
    const struct {
        const char* name;
        const char* caption;
        int maxLength;
    } boxes[] = {{"Text1", "自己ｱﾄﾞﾚｽ", 32}, {"Text2", "自己ｻﾌﾞｱﾄﾞﾚｽ", 19}};
    for (const auto& b : boxes) {
        auto* box = screen->findChild<QLineEdit*>(QLatin1String(b.name));
        QVERIFY(box);
        QCOMPARE(box->accessibleName(), QString::fromUtf8(b.caption));
        QCOMPARE(box->maxLength(), b.maxLength);
        auto* frame = qobject_cast<QGroupBox*>(box->parentWidget());
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("アドレス"));
        // One label in the frame is enough if it has both the right text and the box as its buddy.
        // The buddy link is what lets a mnemonic or assistive technology lead from the label to
        // the box.
        bool labelled = false;
        for (QLabel* label : frame->findChildren<QLabel*>())
            labelled = labelled || (label->buddy() == box && label->text() == QString::fromUtf8(b.caption));
        QVERIFY2(labelled, b.name);
        // The numeric entry filter runs on the box.
        typeInto(box, QStringLiteral("1a2"));
        // The letter is dropped and the digits on both sides of it are kept.
        QCOMPARE(box->text(), QStringLiteral("12"));
    }
}

void TestTelPortPage::loadsTheEntries_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("selected");

    // In most groups a stored value is the index of the button it selects, so class 1 checks
    // Option9_1 and volume 0 checks Option6_0.
    QTest::newRow("class ＦＡＸ") << 1 << "$A1" << 1 << "Option9_1";
    QTest::newRow("class 電話") << 1 << "$A1" << 0 << "Option9_0";
    QTest::newRow("selective reception する") << 1 << "$A3" << 1 << "Option13_1";
    QTest::newRow("volume 小") << 1 << "&H1" << 0 << "Option6_0";
    QTest::newRow("ringing signal 1") << 1 << "$A8" << 0 << "Option19_0";
    QTest::newRow("caller's number") << 1 << "$A9" << 1 << "Option3_1";
    QTest::newRow("called number") << 1 << "$A10" << 1 << "Option5_1";
    QTest::newRow("forwarding party") << 1 << "$A11" << 1 << "Option8_1";
    QTest::newRow("calling subaddress") << 1 << "$A12" << 1 << "Option11_1";
    QTest::newRow("called subaddress") << 1 << "$A13" << 1 << "Option14_1";
    QTest::newRow("call waiting simulated") << 1 << "\\T1/2*" << 1 << "Option1_1";
    QTest::newRow("Zelan call waiting") << 1 << "\\T1/2*" << 2 << "Option1_2";
    // This register is the exception to value equals index: it stores whether calls are accepted,
    // while the buttons ask whether they are rejected. A stored 1 therefore selects Option2_0 and
    // a stored 0 selects Option2_1.
    QTest::newRow("calls accepted: call rejection しない") << 1 << "\\T1/1*" << 1 << "Option2_0";
    QTest::newRow("calls rejected: call rejection する") << 1 << "\\T1/1*" << 0 << "Option2_1";
    QTest::newRow("TEL2 volume 小") << 2 << "&H2" << 0 << "Option6_0";
    QTest::newRow("TEL2 calls rejected") << 2 << "\\T2/1*" << 0 << "Option2_1";
    QTest::newRow("TEL2 class 電話") << 2 << "$B1" << 0 << "Option9_0";
}

void TestTelPortPage::loadsTheEntries()
{
    QFETCH(int, port);
    QFETCH(QString, reg);
    QFETCH(int, value);
    QFETCH(QString, selected);
    QVERIFY(start());
    // The entry is written after start() and before open(), so that neither the start-up queries
    // nor an already filled page can hide the value.
    numberEntry(app->context->settings, reg) = static_cast<qint16>(value);
    QVERIFY(open(port));
    QRadioButton* option = radio(selected);
    QVERIFY(option->isChecked());
    // Asking the group as well confirms that the button is its current choice and not just checked
    // by itself.
    QCOMPARE(option->group()->checkedButton(), option);
}

void TestTelPortPage::valueNoButtonShowsIsSentBackUnchanged_data()
{
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("group");
    // Index of the register's command in the sequence, for example 3 for $A8. It has to agree with
    // registersOf().
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("class 3") << "$A1" << 3 << "Option9" << 0 << QByteArray("AT$A1=3");
    QTest::newRow("ringing signal 9") << "$A8" << 9 << "Option19" << 3 << QByteArray("AT$A8=9");
    QTest::newRow("call waiting 3") << "\\T1/2*" << 3 << "Option1" << 9 << QByteArray("AT\\T1/2*3");
    QTest::newRow("call acceptance 2") << "\\T1/1*" << 2 << "Option2" << 10 << QByteArray("AT\\T1/1*2");
    QTest::newRow("call acceptance -1") << "\\T1/1*" << -1 << "Option2" << 10 << QByteArray("AT\\T1/1*-1");
}

// A value that no button of its group stands for selects none, so that
// registering without touching the group leaves the adapter's setting as it is.
void TestTelPortPage::valueNoButtonShowsIsSentBackUnchanged()
{
    QFETCH(QString, reg);
    QFETCH(int, value);
    QFETCH(QString, group);
    QVERIFY(start());
    numberEntry(app->context->settings, reg) = static_cast<qint16>(value);
    QVERIFY(open(1));
    for (QRadioButton* option : screen->findChildren<QRadioButton*>()) {
        // The underscore is needed in the prefix: without it, Option1 would also match the buttons
        // of Option11, Option13, Option14 and Option19.
        if (option->objectName().startsWith(group + u'_'))
            QVERIFY2(!option->isChecked(), qPrintable(option->objectName()));
    }
    QFETCH(int, command);
    // value() gives an empty array if the sequence was too short, so the row fails with a
    // comparison instead of reading out of range.
    QTEST(applyPage().value(command), "sent");
    // The entry has to survive too: a page that stored a button index or a default for the empty
    // group would change it here.
    QCOMPARE(numberEntry(app->context->settings, reg), value);
}

void TestTelPortPage::romBelow110DisablesZelanCallWaiting_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QByteArray>("sent");

    // Disabling the button must not deselect it. The loaded 2 stays visible and goes out again as
    // 2, even though the user could not choose it on this ROM.
    QTest::newRow("1.00, reported 2: shown selected, written back")
        << QByteArray("ROM Version V1.00") << 2 << false << "Option1_2" << QByteArray("AT\\T1/2*2");
    QTest::newRow("1.00, reported 1") << QByteArray("ROM Version V1.00") << 1 << false << "Option1_1"
                                      << QByteArray("AT\\T1/2*1");
    // The boundary itself counts as new enough: 1.10 leaves the third button enabled, 1.00 does
    // not.
    QTest::newRow("1.10 exactly") << QByteArray("ROM Version V1.10") << 1 << true << "Option1_1"
                                  << QByteArray("AT\\T1/2*1");
}

void TestTelPortPage::romBelow110DisablesZelanCallWaiting()
{
    QFETCH(QByteArray, romText);
    QFETCH(int, value);
    emulator::Config config;
    config.romText = romText;
    QVERIFY(start(config));
    // Overwrites what start() loaded, so that a row can combine an old ROM text with a call
    // waiting value of its own choice.
    numberEntry(app->context->settings, QStringLiteral("\\T1/2*")) = static_cast<qint16>(value);
    QVERIFY(open(1));
    QTEST(radio(QStringLiteral("Option1_2"))->isEnabled(), "enabled");
    QVERIFY(radio(QStringLiteral("Option1_0"))->isEnabled());
    QVERIFY(radio(QStringLiteral("Option1_1"))->isEnabled());
    QFETCH(QString, selected);
    QVERIFY(radio(selected)->isChecked());
    // Whatever the adapter then answers, the value goes out as loaded.
    QTEST(applyPage().value(9), "sent");
}

void TestTelPortPage::applyWithoutChangeSendsTheLoadedValues_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<RegisterValues>("values");
    QTest::addColumn<QStringList>("commands");

    // Registers left out of the map are still sent: $A9, $A11 and $A13 are expected as 1, the
    // value the emulated adapter reports for them here. The pair in #ZA is split at the slash when
    // loaded and joined again when sent.
    QTest::newRow("TEL1") << 1
                          << RegisterValues{{"$A1", "1"}, {"$A3", "1"}, {"&H1", "0"}, {"$A8", "0"}, {"$A10", "0"},
                                            {"$A12", "0"}, {"\\T1/2*", "2"}, {"\\T1/1*", "0"}, {"#ZA", "0312345678/45"}}
                          << QStringList{"AT$A1=1",  "AT$A3=1",  "AT&H1=0",  "AT$A8=0",    "AT$A9=1",    "AT$A10=0",
                                         "AT$A11=1", "AT$A12=0", "AT$A13=1", "AT\\T1/2*2", "AT\\T1/1*0", "AT#ZA0312345678/45"};
    // Here $B8, $B10 and $B12 are left out and expected as 1. An empty address with an empty
    // subaddress is sent as a single #, giving AT#ZB#.
    QTest::newRow("TEL2 sends the TEL2 registers only")
        << 2
        << RegisterValues{{"$B1", "0"}, {"$B3", "0"}, {"&H2", "0"}, {"$B9", "0"}, {"$B11", "0"},
                          {"$B13", "0"}, {"\\T2/2*", "0"}, {"\\T2/1*", "1"}, {"#ZB", ""}}
        << QStringList{"AT$B1=0",  "AT$B3=0",  "AT&H2=0",  "AT$B8=1",    "AT$B9=0",    "AT$B10=1",
                       "AT$B11=0", "AT$B12=1", "AT$B13=0", "AT\\T2/2*0", "AT\\T2/1*1", "AT#ZB#"};
}

void TestTelPortPage::applyWithoutChangeSendsTheLoadedValues()
{
    QFETCH(int, port);
    QFETCH(RegisterValues, values);
    emulator::Config config;
    // The values go into the adapter's registers, not into the settings entries, so this test also
    // covers the way from the start-up queries to the page.
    config.registerValues = values;
    QFETCH(QStringList, commands);
    applyUnchangedSends(config, commands, port);
}

void TestTelPortPage::changesAreSentAndStored_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("text1"); // null: left as loaded
    QTest::addColumn<QString>("text2");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("command");

    // A null string is different from an empty one: null leaves the box alone, while "" is typed
    // into it and so clears it. The row "both empty" depends on this.
    const QString untouched;
    QTest::newRow("call rejection する") << 1 << QStringList{"Option2_1"} << untouched << untouched << 10
                                        << "AT\\T1/1*0";
    QTest::newRow("receiver volume 小") << 1 << QStringList{"Option6_0"} << untouched << untouched << 2 << "AT&H1=0";
    QTest::newRow("Zelan call waiting") << 1 << QStringList{"Option1_2"} << untouched << untouched << 9
                                        << "AT\\T1/2*2";
    QTest::newRow("class なし") << 1 << QStringList{"Option9_2"} << untouched << untouched << 0 << "AT$A1=2";
    QTest::newRow("address only") << 1 << QStringList{} << "123" << "" << 11 << "AT#ZA123";
    QTest::newRow("address and subaddress") << 1 << QStringList{} << "123" << "45" << 11 << "AT#ZA123/45";
    QTest::newRow("both empty") << 1 << QStringList{} << "" << "" << 11 << "AT#ZA#";
    // The slash marks the subaddress, so it is sent even when no address stands before it.
    QTest::newRow("subaddress only") << 1 << QStringList{} << "" << "45" << 11 << "AT#ZA/45";
    QTest::newRow("typed non-digits are not sent") << 1 << QStringList{} << "03-1234" << "5#" << 11 << "AT#ZA031234/5";
    QTest::newRow("TEL2 call rejection する") << 2 << QStringList{"Option2_1"} << untouched << untouched << 10
                                             << "AT\\T2/1*0";
    QTest::newRow("TEL2 receiver volume 小") << 2 << QStringList{"Option6_0"} << untouched << untouched << 2
                                            << "AT&H2=0";
    QTest::newRow("TEL2 address and subaddress") << 2 << QStringList{} << "123" << "45" << 11 << "AT#ZB123/45";
    QTest::newRow("TEL2 both empty") << 2 << QStringList{} << "" << "" << 11 << "AT#ZB#";
}

void TestTelPortPage::changesAreSentAndStored()
{
    QFETCH(int, port);
    QFETCH(QStringList, clicks);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(int, step);
    QFETCH(QString, command);
    QVERIFY(start());

    // What registering unchanged would send, then this row's change.
    QVERIFY(open(port));
    // This first pass records the twelve commands for unchanged values. Replacing just the command
    // at step then demands that the change affects that command and no other, without the rows
    // having to list the defaults.
    QList<QByteArray> expected = applyPage();
    // Has to come before the indexed assignment, since step goes up to 11.
    QCOMPARE(expected.size(), 12);
    expected[step] = command.toLatin1();
    const settings::DeviceSettings before = app->context->settings;

    // The first applyPage() closed the page, so it is opened again for the actual change.
    QVERIFY(open(port));
    for (const QString& name : clicks)
        QTest::mouseClick(radio(name), Qt::LeftButton);
    if (!text1.isNull())
        typeInto(screen->findChild<QLineEdit*>(QStringLiteral("Text1")), text1);
    if (!text2.isNull())
        typeInto(screen->findChild<QLineEdit*>(QStringLiteral("Text2")), text2);
    // Read before applying, because the boxes are gone afterwards. It holds the filtered text, so
    // typing 03-1234 is later compared as 031234.
    const settings::AddressPair shown{screen->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
                                      screen->findChild<QLineEdit*>(QStringLiteral("Text2"))->text()};
    QCOMPARE(applyPage(), expected);
    QVERIFY(screen.isNull());

    // Each entry holds what was sent for it; the other port's entries are untouched.
    settings::DeviceSettings& s = app->context->settings;
    const QStringList regs = registersOf(port);
    // Cuts off AT and the register name, then the equals sign if there is one. AT$A1=2 leaves =2
    // and then 2; AT\T1/2*2 leaves 2 at once.
    for (int i = 0; i < regs.size(); ++i)
        QCOMPARE(QByteArray::number(numberEntry(s, regs[i])), expected[i].mid(2 + regs[i].size()).replace("=", ""));
    QCOMPARE(ownAddress(s, port), shown);
    // Turns port 1 into 2 and port 2 into 1.
    const int other = 3 - port;
    for (const QString& reg : registersOf(other))
        QCOMPARE(numberEntry(s, reg), numberEntry(before, reg));
    QCOMPARE(ownAddress(s, other), ownAddress(before, other));

    // Opening the screen again shows what was registered.
    QVERIFY(open(port));
    for (const QString& name : clicks)
        QVERIFY(radio(name)->isChecked());
    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), shown.address);
    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), shown.subaddress);
}

void TestTelPortPage::storedAddressIsShownAndWrittenWithoutNonDigits()
{
    QVERIFY(start());
    // Forty digits, more than the 32 that textBoxes() expects as the limit of the address box.
    const QString longAddress = QStringLiteral("0123456789").repeated(4);
    ownAddress(app->context->settings, 1) = {QStringLiteral("03-1234 5678"), QStringLiteral("5x")};
    ownAddress(app->context->settings, 2) = {longAddress, QString()};
    QVERIFY(open(1));
    auto* text1 = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(text1->text(), QStringLiteral("0312345678"));
    // With the cursor at the start, a long number shows its first digits instead of its end.
    QCOMPARE(text1->cursorPosition(), 0);
    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("5"));
    QCOMPARE(applyPage().value(11), QByteArray("AT#ZA0312345678/5"));
    // The filtered text replaces the stored pair, so the hyphen, the blank and the letter are gone
    // from the settings as well.
    QCOMPARE(ownAddress(app->context->settings, 1), (settings::AddressPair{"0312345678", "5"}));

    // A stored address longer than the box takes by typing is neither cut nor lost.
    QVERIFY(open(2));
    QCOMPARE(screen->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), longAddress);
    // With an empty subaddress the command ends after the address, without a slash.
    QCOMPARE(applyPage().value(11), "AT#ZB" + longAddress.toLatin1());
}

// The page base's register sequence, the same for every settings page: a
// failed command stops it, tells once and closes the page.
void TestTelPortPage::failedCommandEndsTheSequence()
{
    emulator::Config config;
    // The emulator rejects this exact command, so the test has to select Option6_0 below for the
    // failure to occur, at the third step.
    config.errorOn.insert("AT&H1=0");
    QVERIFY(start(config));
    settings::DeviceSettings& s = app->context->settings;
    const settings::DeviceSettings before = s;
    QVERIFY(open(1));
    // Gives the page a known position, which the menu is expected to take over at the end.
    screen->move(300, 200);
    // The first three clicks set the values of the commands up to the failure. The other clicks
    // and the typed address belong to later steps and must not reach the settings.
    for (const char* name : {"Option9_0", "Option13_0", "Option6_0", "Option19_0", "Option3_0", "Option2_1"})
        QTest::mouseClick(radio(QLatin1String(name)), Qt::LeftButton);
    typeInto(screen->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("999"));

    // While the message is up the sequence has not ended yet.
    bool openDuringMessage = false, busyDuringMessage = false, buttonsDisabled = false;
    // The handler runs inside applyPage(). It just records its findings, since a failing QVERIFY
    // in a lambda would return from the lambda and let the test carry on.
    app->messages.onShow = [&](const test::RecordingMessageBoxes::Shown&) {
        openDuringMessage = !screen.isNull() && screen->isVisible();
        busyDuringMessage = app->context->commBusy;
        buttonsDisabled = !screen->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled()
            && !screen->findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled();
    };

    // The rejected command is part of the list because it did go out; nothing may follow it.
    QCOMPARE(applyPage(), (QList<QByteArray>{"AT$A1=0", "AT$A3=0", "AT&H1=0"}));
    QCOMPARE(app->messages.shown.size(), 1);
    QCOMPARE(app->messages.shown[0].title, QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"));
    QCOMPARE(app->messages.shown[0].text, QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ"));
    QCOMPARE(app->messages.shown[0].style, shell::MessageStyle::OkExclamation);
    QVERIFY(openDuringMessage);
    QVERIFY(busyDuringMessage);
    QVERIFY(buttonsDisabled);

    // The entries up to the failed command hold the screen's values, the rest keep theirs.
    QCOMPARE(numberEntry(s, QStringLiteral("$A1")), 0);
    QCOMPARE(numberEntry(s, QStringLiteral("$A3")), 0);
    // The entry has the new value although its command failed, so it is stored without waiting for
    // the adapter's approval.
    QCOMPARE(numberEntry(s, QStringLiteral("&H1")), 0);
    // mid(3) skips $A1, $A3 and &H1 and leaves the registers from $A8 onwards.
    for (const QString& reg : registersOf(1).mid(3))
        QCOMPARE(numberEntry(s, reg), numberEntry(before, reg));
    // Option19_0 was clicked and would have stored 0, so the 1 proves that this step was not
    // reached.
    QCOMPARE(numberEntry(s, QStringLiteral("$A8")), 1);
    QCOMPARE(ownAddress(s, 1), ownAddress(before, 1));

    QVERIFY(screen.isNull());
    QVERIFY(!app->context->commBusy);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(300, 200));
}

void TestTelPortPage::busyScreenRefusesToClose_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("ｷｬﾝｾﾙ") << "cancel";
    QTest::newRow("登録 again") << "register";
}

void TestTelPortPage::busyScreenRefusesToClose()
{
    QFETCH(QString, attempt);
    QVERIFY(start());
    QVERIFY(open(1));

    // The attempt is handled while the first command is about to go out.
    bool ran = false, busy = false, enabled = true, stillOpen = false;
    // Queued, so the code waits until the event loop gets its turn, which happens inside
    // applyPage(). A direct call would act on the page before registering had begun.
    QMetaObject::invokeMethod(
        screen,
        [&] {
            ran = true;
            busy = app->context->commBusy;
            auto* register1 = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
            auto* cancel = screen->findChild<QPushButton*>(QStringLiteral("Command2"));
            enabled = register1->isEnabled() || cancel->isEnabled();
            // For the last two attempts click() is called on a button that should be disabled, and
            // Qt ignores it then. Closing, Escape and Enter do not depend on the clicked button
            // and have to be refused by the page itself.
            if (attempt == QLatin1String("close"))
                screen->close();
            else if (attempt == QLatin1String("escape"))
                QTest::keyClick(screen, Qt::Key_Escape);
            else if (attempt == QLatin1String("enter"))
                QTest::keyClick(radio(QStringLiteral("Option9_0")), Qt::Key_Return);
            else if (attempt == QLatin1String("cancel"))
                cancel->click();
            else
                register1->click();
            // Carries out pending deleteLater() calls at once. Otherwise a page that had wrongly
            // accepted the close could still look alive in the next check.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            stillOpen = !screen.isNull() && screen->isVisible();
        },
        Qt::QueuedConnection);

    // The attempt neither shortens the sequence nor starts a second one: the usual twelve commands
    // go out, and after them the page closes normally.
    QCOMPARE(applyPage().size(), 12);
    QVERIFY(ran);
    QVERIFY(busy);
    QVERIFY(!enabled);
    QVERIFY(stillOpen);
    QVERIFY(screen.isNull());
    QVERIFY(menu->isVisible());
    QVERIFY(app->messages.shown.isEmpty());
}

void TestTelPortPage::controlChangedDuringTheSequenceIsTaken()
{
    QVERIFY(start());
    QVERIFY(open(1));
    // Pending events run just before each command goes out, after its step
    // has read its control. While the fourth command (ringing signal) is
    // about to go out, the user changes the class (already sent), the
    // ringing signal (already read), the caller's number display (the next
    // step) and the address (the last step).
    const qsizetype before = app->adapter.commandLines().size(); // the start-up queries
    QTimer user;
    // With an interval of 0 the timer fires whenever pending events are processed, so it gets a
    // look before each command.
    user.setInterval(0);
    connect(&user, &QTimer::timeout, this, [&] {
        // Three commands have arrived when the count reaches before + 3, so the fourth is the one
        // about to go out. Earlier timeouts do nothing.
        if (app->adapter.commandLines().size() < before + 3)
            return;
        // Stopped first, so the changes are made once even if the simulated input lets events run
        // again.
        user.stop();
        for (const char* name : {"Option9_0", "Option19_0", "Option3_0"})
            QTest::mouseClick(radio(QLatin1String(name)), Qt::LeftButton);
        typeInto(screen->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("777"));
    });
    user.start();
    const QList<QByteArray> sent = applyPage();
    QCOMPARE(sent.size(), 12);
    // The class and the ringing signal go out with their old value 1, since their steps had
    // already read the controls. The next step and the last one send the new 0 and 777.
    QCOMPARE(sent[0], QByteArray("AT$A1=1"));
    QCOMPARE(sent[3], QByteArray("AT$A8=1"));
    QCOMPARE(sent[4], QByteArray("AT$A9=0"));
    QCOMPARE(sent[11], QByteArray("AT#ZA777"));
    // The entry agrees with what was sent, not with the button clicked later: the class stays 1,
    // while $A9 was read after the click and holds 0.
    QCOMPARE(numberEntry(app->context->settings, QStringLiteral("$A1")), 1);
    QCOMPARE(numberEntry(app->context->settings, QStringLiteral("$A9")), 0);
}

// The Q_OBJECT class is defined in a .cpp file, so the code generated by moc has to be included
// after it, where the full class definition is visible.
RAVONEL_TEST_MAIN(TestTelPortPage)
#include "tst_tel_port_page.moc"

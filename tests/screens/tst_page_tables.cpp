// What each settings page writes, in which order, and how its special
// controls stand for values: the tables run on a scripted port with plain
// control values. Stopping at a failure is the runner's (tst_register_catalogue)
// and the page's (tst_tel_port_screen) and is not repeated here.
#include "answering_link.h"
#include "app/windows.h"
#include "screens/page_tables.h"
#include "screens/settings_page.h"
#include "settings/device_settings.h"
#include "test_registry.h"
#include <QTest>

using namespace ravonel;
using screens::PageTable;
using settings::AddressKey;
using settings::AddressPair;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;
using settings::TextKey;
using settings::TextReg;

using Choices = QMap<QString, int>;
using Texts = QMap<QString, QString>;

namespace {

// The controls as plain values; every read goes to the log that also
// receives every command line. A control not given shows nothing.
class FakeShown final : public screens::ShownValues {
public:
    // Keeps a reference, so the list must outlive this object; Rig ensures that by declaring log
    // before shown.
    explicit FakeShown(QStringList& log) : log_(log) {}

    std::optional<int> choice(const QString& control) const override
    {
        log_ << QStringLiteral("read ") + control;
        // The contains() test keeps a choice of 0 apart from a missing one, since QMap::value()
        // would give 0 for both.
        return choices.contains(control) ? std::optional(choices.value(control)) : std::nullopt;
    }
    QString text(const QString& control) const override
    {
        log_ << QStringLiteral("read ") + control;
        // A text that was not given reads as an empty string, so unlike a choice it cannot be told
        // apart from a box left empty.
        return texts.value(control);
    }

    Choices choices;
    Texts texts;

private:
    QStringList& log_;
};

// An adapter that answers OK to every command; its commands join the log
// of the controls' reads.
struct Rig {
    // The default of 1.6 is high enough for the full command list in the ROM tests below, so a
    // test that passes no version also reaches the registers that older adapters lack.
    explicit Rig(float romVersion = 1.6f)
    {
        settings.romVersion = romVersion;
        link.log = &log;
    }

    // Goes through the same writeTable call for any page; what differs between pages is the table
    // alone. The result is true when the whole table was written.
    bool write(const PageTable& table) { return screens::writeTable(link.exchange, settings, table, shown); }
    QStringList sent() const { return link.sent; }

    test::AnsweringLink link;
    settings::DeviceSettings settings;
    QStringList log;
    FakeShown shown{log};
};

// The table of a page as its row in the window registry gives it.
PageTable tableNamed(const QString& window)
{
    // Looking the page up in the registry tests the table together with the port its window is
    // registered for, so Ana_A and Ana_B come out as TEL1 and TEL2.
    const shell::WindowEntry* entry = shell::windowNamed(app::windows(), window);
    // qFatal ends the whole run: a misspelt window name is a mistake in the test and not a result
    // to report for one row.
    if (!entry || !entry->page)
        qFatal("no page %s in the registry", qPrintable(window));
    return entry->page->table(entry->port);
}

// The first binding that names the control is returned. The reference points into the given table,
// so a table passed as a temporary serves only within the same full expression, as in the digitsOf
// checks at the end.
const screens::Binding& bindingOf(const PageTable& table, const QString& control)
{
    for (const screens::Binding& b : table) {
        if (b.controls.contains(control))
            return b;
    }
    qFatal("no binding for %s", qPrintable(control));
}

settings::SettingKey keyOf(const QString& reg)
{
    // Dereferenced without a check, so the register must be one the catalogue knows. It is written
    // as in the command but without AT and the value, for example $A8 or \T2/1*.
    return *settings::keyForRegister(reg);
}

// Reads and commands: each command after the reads of its controls.
QStringList interleaved(const QList<QStringList>& reads, const QStringList& commands)
{
    QStringList log;
    // The commands set the length. Read groups beyond the last command are dropped, so a test can
    // pass the groups of the full page with a shortened command list: fourteen groups and two
    // commands give the log of the first two only. value(i) gives an empty group where there are
    // fewer reads than commands.
    for (int i = 0; i < commands.size(); ++i) {
        for (const QString& control : reads.value(i))
            log << QStringLiteral("read ") + control;
        log << QStringLiteral("send ") + commands[i];
    }
    return log;
}

QString row2(int row)
{
    // Pads to two digits as the speed dial commands need: row 5 gives 05 and row 12 gives 12.
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

// The port-common controls: notification, acceptance, i-number service,
// incoming bits and outgoing number by column TEL1, TEL2, data port.
Choices portCommonChoices()
{
    // Ticks and buttons differ between the columns, so that a mixed-up column shows in the
    // commands. The incoming bits of TEL1 are Check3_0, Check4_0 and Check5_0 = 1, 0, 1, which
    // make 1 + 4 = 5; TEL2 has 0, 1, 0 for 2, and the data port 1, 1, 1 for 7.
    return {{"Option3", 1}, {"Option4", 0}, {"Option5", 2},  {"Check1_0", 1}, {"Check1_1", 0}, {"Check1_2", 1},
            {"Check2_0", 0}, {"Check2_1", 1}, {"Check2_2", 0}, {"Option6", 1},  {"Check3_0", 1}, {"Check4_0", 0},
            {"Check5_0", 1}, {"Check3_1", 0}, {"Check4_1", 1}, {"Check5_1", 0}, {"Check3_2", 1}, {"Check4_2", 1},
            {"Check5_2", 1}, {"Option7", 0},  {"Option8", 1},  {"Option9", 2}};
}
// Notification goes out by port index, data port first, so Option5 gives ATC02, Option3 ATC11 and
// Option4 ATC20. The acceptance boxes are inverted: Check1_0 is ticked and gives $A6=0, Check1_1
// is clear and gives $B6=1.
const QStringList portCommonBasic{"ATC02",   "ATC11",   "ATC20",   "AT$A6=0", "AT$B6=1",
                                  "AT$N6=0", "AT$A5=1", "AT$B5=0", "AT$N5=1"};
// The buttons for the outgoing number count from 0 and the register from 1, so Option7 = 0 gives
// $A21=1 and Option9 = 2 gives $N21=3. An empty number is sent as #, here for $E1.
const QStringList portCommonINumber{"AT$E0=1",  "AT$A22=5", "AT$B22=2", "AT$N22=7", "AT$A21=1",
                                    "AT$B21=2", "AT$N21=3", "AT$E1=#",  "AT$E2=0312340002"};

} // namespace

// QtTest runs a slot once for each row of its _data twin. The Rig is built inside the slot, so no
// stored entry or log line carries over from one row to the next.
class TestPageTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void telPortWireOrder_data();
    void telPortWireOrder();
    void speedDialRows_data();
    void speedDialRows();
    void portCommonByRomVersion_data();
    void portCommonByRomVersion();
    void notificationsAreStoredBeforeTheFirstCommand();
    void telCommonByRomVersion_data();
    void telCommonByRomVersion();
    void telCommonTextsGoWithoutSurroundingBlanks();
    void dataPortByRomVersion_data();
    void dataPortByRomVersion();
    void throughputBodTakesTwoRegisters_data();
    void throughputBodTakesTwoRegisters();
    void incomingBitsKeepWhatNoBoxShows_data();
    void incomingBitsKeepWhatNoBoxShows();
    void controlShowingNothingSendsItsEntry_data();
    void controlShowingNothingSendsItsEntry();
    void valueShownByTheControls_data();
    void valueShownByTheControls();
    void entriesCheckedBeforeWriting_data();
    void entriesCheckedBeforeWriting();
    void digitsAndListsComeFromTheCatalogue();
};

void TestPageTables::telPortWireOrder_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QList<int>>("buttons"); // in table order
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QStringList>("commands");

    // Eleven buttons and one address make twelve commands. The buttons are sent as they are except
    // the last, which is inverted: button 0 becomes \T1/1*1. Address and subaddress are joined by
    // a slash.
    QTest::newRow("TEL1, call rejection しない gives 1")
        << 1 << QList<int>{2, 1, 0, 1, 1, 0, 1, 0, 1, 2, 0} << "0312345678" << "45"
        << QStringList{"AT$A1=2",   "AT$A3=1",   "AT&H1=0",   "AT$A8=1",    "AT$A9=1",   "AT$A10=0",
                       "AT$A11=1",  "AT$A12=0",  "AT$A13=1",  "AT\\T1/2*2", "AT\\T1/1*1", "AT#ZA0312345678/45"};
    // The values differ from the TEL1 row, and the last button 1 becomes \T2/1*0. With both texts
    // empty the address command carries # in place of a number.
    QTest::newRow("TEL2, call rejection する gives 0")
        << 2 << QList<int>{0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1} << "" << ""
        << QStringList{"AT$B1=0",  "AT$B3=0",  "AT&H2=1",  "AT$B8=0",    "AT$B9=0",    "AT$B10=1",
                       "AT$B11=0", "AT$B12=1", "AT$B13=0", "AT\\T2/2*1", "AT\\T2/1*0", "AT#ZB#"};
}

void TestPageTables::telPortWireOrder()
{
    QFETCH(int, port);
    QFETCH(QList<int>, buttons);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QStringList, commands);
    // Both windows are tested with the same code, so a register of the wrong port in either table
    // shows up as a wrong command.
    const PageTable table = tableNamed(port == 2 ? QStringLiteral("Ana_B") : QStringLiteral("Ana_A"));
    Rig rig;
    QList<QStringList> reads;
    // Button i belongs to binding i, which ties the test data to the order of the table. A binding
    // added or moved there needs its value and command moved here as well.
    for (int i = 0; i < buttons.size(); ++i) {
        rig.shown.choices.insert(table[size_t(i)].controls[0], buttons[i]);
        reads << table[size_t(i)].controls;
    }
    rig.shown.texts = {{"Text1", text1}, {"Text2", text2}};
    // The address is the twelfth binding and reads two controls before its single command.
    reads << QStringList{"Text1", "Text2"};

    QVERIFY(rig.write(table));
    QCOMPARE(rig.log, interleaved(reads, commands));
    // Each entry holds what was sent; the other port's are untouched.
    for (int i = 0; i < buttons.size(); ++i) {
        const NumberKey key = std::get<NumberKey>(table[size_t(i)].key);
        // The last character of the command is the value sent. This works because the values in
        // both rows have one digit; a row with a value of 10 or more would need another way to cut
        // it out.
        QCOMPARE(QString::number(rig.settings.number(key)), commands[i].right(1));
        // 3 - port turns 1 into 2 and 2 into 1, which names the other telephone port.
        QCOMPARE(rig.settings.number(NumberKey{key.reg, 3 - port}), 0);
    }
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::OwnAddress, port}), (AddressPair{text1, text2}));
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::OwnAddress, 3 - port}), AddressPair{});
}

void TestPageTables::speedDialRows_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subaddress");
    QTest::addColumn<QString>("command");

    const QString longAddress = QStringLiteral("0123456789").repeated(4);
    const QString longSubaddress = QStringLiteral("98765432109876543210");
    // The command is AT&Z, the port digit, the row in two digits, and the number: port 1 and row 5
    // give 105.
    QTest::newRow("TEL1 row 5, address") << 1 << 5 << "123" << "" << "AT&Z105=123";
    QTest::newRow("TEL1 row 5, address and subaddress") << 1 << 5 << "123" << "45" << "AT&Z105=123/45";
    QTest::newRow("TEL1 row 5, empty") << 1 << 5 << "" << "" << "AT&Z105=#";
    QTest::newRow("TEL2 row 12") << 2 << 12 << "99" << "" << "AT&Z212=99";
    // 40 digits of address and 20 of subaddress go out whole, so writing a table does not cut a
    // text to length.
    QTest::newRow("TEL2 row 00, longer than the boxes take by typing")
        << 2 << 0 << longAddress << longSubaddress << "AT&Z200=" + longAddress + "/" + longSubaddress;
    // The check keeps this form from being sent by the page; the table itself sends what it is given.
    QTest::newRow("TEL1 row 19, subaddress alone") << 1 << 19 << "" << "7" << "AT&Z119=/7";
}

void TestPageTables::speedDialRows()
{
    QFETCH(int, port);
    QFETCH(int, row);
    QFETCH(QString, address);
    QFETCH(QString, subaddress);
    QFETCH(QString, command);
    Rig rig;
    const int rowCount = settings::rowsOf(AddressReg::SpeedDial).size();
    QCOMPARE(rowCount, 20);
    // Both ports start with entries in every row. The 555 entries must all be replaced, by the
    // given texts or by nothing, and the 444 entries show whether a write strays to the other
    // port.
    for (int r = 0; r < rowCount; ++r) {
        rig.settings.address(AddressKey{AddressReg::SpeedDial, port, r}) = {QStringLiteral("555"), QStringLiteral("1")};
        rig.settings.address(AddressKey{AddressReg::SpeedDial, 3 - port, r}) = {QStringLiteral("444"), QString()};
    }
    // Only one row has texts. The other nineteen boxes read as empty, which clears their entries
    // and sends #, although 555 was stored there.
    rig.shown.texts = {{QStringLiteral("Text1_%1").arg(row), address}, {QStringLiteral("Text2_%1").arg(row), subaddress}};

    QVERIFY(rig.write(tableNamed(port == 2 ? QStringLiteral("Tan_B") : QStringLiteral("Tan_A"))));

    QStringList expected;
    // Control names use the plain row number and commands the padded one: row 5 reads Text1_5 and
    // sends AT&Z105.
    for (int r = 0; r < rowCount; ++r) {
        expected << QStringLiteral("read Text1_%1").arg(r) << QStringLiteral("read Text2_%1").arg(r)
                 << QStringLiteral("send ") + (r == row ? command : QStringLiteral("AT&Z%1%2=#").arg(port).arg(row2(r)));
    }
    QCOMPARE(rig.log, expected);
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::SpeedDial, port, row}), (AddressPair{address, subaddress}));
    // The other port keeps its 444 in the row under test.
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::SpeedDial, 3 - port, row}), (AddressPair{QStringLiteral("444"), QString()}));
}

void TestPageTables::portCommonByRomVersion_data()
{
    QTest::addColumn<float>("rom");
    QTest::addColumn<QStringList>("commands");
    // The version bounds belong to the single registers: $E0 to $E2 and the $x21 and $x22 groups
    // are there from 1.50, while $E3 needs 1.60. A binding for a register the adapter lacks is
    // passed over without a command.
    QTest::newRow("1.40: nothing of the i-number part") << 1.4f << portCommonBasic;
    QTest::newRow("1.50: 18 commands") << 1.5f << portCommonBasic + portCommonINumber;
    QTest::newRow("1.60: 19 commands") << 1.6f << portCommonBasic + portCommonINumber + QStringList{"AT$E3=99"};
}

void TestPageTables::portCommonByRomVersion()
{
    QFETCH(float, rom);
    Rig rig(rom);
    rig.shown.choices = portCommonChoices();
    // Text1_0 is left out on purpose, which makes $E1 the empty case (#). Text1_1 goes to $E2 and
    // Text1_2 to $E3.
    rig.shown.texts = {{"Text1_1", "0312340002"}, {"Text1_2", "99"}};
    QVERIFY(rig.write(tableNamed(QStringLiteral("CommDat"))));
    QTEST(rig.sent(), "commands");
    // Port index 0 is the data port, the third column.
    QCOMPARE(rig.settings.number(NumberKey{NumberReg::CallerNotification, 0}), 2);
    // Port 2 is TEL2, whose box Check1_1 is clear, and a clear box stores 1.
    QCOMPARE(rig.settings.number(NumberKey{NumberReg::NoSubaddressIncoming, 2}), 1);
}

void TestPageTables::notificationsAreStoredBeforeTheFirstCommand()
{
    Rig rig;
    rig.shown.choices = portCommonChoices();
    QVERIFY(rig.write(tableNamed(QStringLiteral("CommDat"))));
    // Reads follow the columns and commands the port index, so the first command, ATC02, takes its
    // value from the third control. All three values must therefore be in the entries before the
    // first command, and only then does the usual pattern of read and send begin with Check1_0.
    QCOMPARE(rig.log.mid(0, 7), (QStringList{"read Option3", "read Option4", "read Option5", "send ATC02", "send ATC11",
                                            "send ATC20", "read Check1_0"}));
    // The incoming bits are read box by box just before their command.
    const qsizetype a22 = rig.log.indexOf(QStringLiteral("send AT$A22=5"));
    // The three log lines just before the command. Were the command not in the log, indexOf would
    // give -1 and the slice would be empty, so the comparison fails then too.
    QCOMPARE(rig.log.mid(a22 - 3, 3), (QStringList{"read Check3_0", "read Check4_0", "read Check5_0"}));
}

void TestPageTables::telCommonByRomVersion_data()
{
    QTest::addColumn<float>("rom");
    QTest::addColumn<int>("commandCount");
    // Only $D2 and $D3 are known before 1.10; the other twelve commands of the page come in
    // together at that version.
    QTest::newRow("ROM 1.00: the first two only") << 1.0f << 2;
    QTest::newRow("ROM 1.09") << 1.09f << 2;
    QTest::newRow("ROM 1.10: all fourteen") << 1.10f << 14;
    QTest::newRow("ROM 1.60") << 1.60f << 14;
}

void TestPageTables::telCommonByRomVersion()
{
    QFETCH(float, rom);
    QFETCH(int, commandCount);
    Rig rig(rom);
    // Each list gets a value other than the buttons' 1, so that a swap with a neighbour shows:
    // Combo1 = 4 goes to $D8, which is sent between the buttons of $D6 and $D7, and Combo2 = 3
    // goes to $Z5.
    rig.shown.choices = {{"Option1", 1}, {"Option2", 1}, {"Option3", 1}, {"Option4", 1},
                         {"Option5", 1}, {"Combo1", 4},  {"Combo2", 3}};
    // The three forwarding rows cover the forms of an address: row 0 has both parts and gives
    // 123/45, row 1 has no subaddress and gives 456 without a slash, row 2 is empty and gives #.
    // Text5_1 is left out for the same reason.
    rig.shown.texts = {{"Text2", "0311112222"}, {"Text3_0", "123"}, {"Text4_0", "45"}, {"Text3_1", "456"},
                       {"Text5_0", "0901"},     {"Text5_2", "0902"}};
    QVERIFY(rig.write(tableNamed(QStringLiteral("TEL12Comm"))));

    const QStringList allCommands{"AT$D2=1",    "AT$D3=1",      "AT$D11=0311112222", "AT$D5=1",    "AT$D6=1",
                                  "AT$D8=4",    "AT$D7=1",      "AT$Z5=3",           "AT$Y0=0901", "AT$Y1=#",
                                  "AT$Y2=0902", "AT$Z0=123/45", "AT$Z1=456",         "AT$Z2=#"};
    const QList<QStringList> reads{
        {"Option1"}, {"Option2"}, {"Text2"},   {"Option3"}, {"Option4"}, {"Combo1"},
        {"Option5"}, {"Combo2"},  {"Text5_0"}, {"Text5_1"}, {"Text5_2"}, {"Text3_0", "Text4_0"},
        {"Text3_1", "Text4_1"}, {"Text3_2", "Text4_2"},
    };
    // The read groups are listed for all fourteen commands; interleaved() takes as many as there
    // are commands for this ROM. A control whose command is left out must not be read either, or
    // the log would be longer.
    QCOMPARE(rig.log, interleaved(reads, allCommands.mid(0, commandCount)));
}

void TestPageTables::telCommonTextsGoWithoutSurroundingBlanks()
{
    Rig rig(1.10f);
    // Covers blanks before, after and on both sides, and boxes with nothing but blanks, which must
    // count as empty.
    rig.shown.texts = {{"Text2", "  0311 "}, {"Text5_0", " 1 "}, {"Text5_1", "   "}, {"Text3_0", " 2"},
                       {"Text4_0", "4 "},    {"Text3_1", " "},   {"Text4_1", " "},   {"Text3_2", "3 "}};
    QVERIFY(rig.write(tableNamed(QStringLiteral("TEL12Comm"))));
    // Position 2 is $D11 and positions 8 to 13 are $Y0 to $Z2. The button and list commands
    // between them carry no text and are passed over.
    QCOMPARE(rig.sent().mid(2, 1) + rig.sent().mid(8),
             (QStringList{"AT$D11=0311", "AT$Y0=1", "AT$Y1=#", "AT$Y2=#", "AT$Z0=2/4", "AT$Z1=#", "AT$Z2=3"}));
    // The entry must hold the trimmed text too, so that what is stored equals what the adapter was
    // given.
    QCOMPARE(rig.settings.text(TextKey{TextReg::SubscriberNumber}), QStringLiteral("0311"));
    // Row 1 had a blank in both boxes; it is stored as an empty pair, in line with the # sent for
    // it.
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::ForwardingSource, 0, 1}), AddressPair{});
}

void TestPageTables::dataPortByRomVersion_data()
{
    QTest::addColumn<float>("rom");
    QTest::addColumn<QStringList>("log");
    // The minutes are sent as a number, so 05 becomes 5. These three commands go to an adapter of
    // any ROM version tested here.
    const QStringList first{"read Text3", "send AT$N9=5", "read Option3", "send AT&D0",
                            "read Text4", "read Text2",  "send AT#Z123/45"};
    QTest::newRow("ROM 1.00: three commands") << 1.0f << first;
    QTest::newRow("ROM 1.09") << 1.09f << first;
    // Both throughput BOD registers are taken from the buttons before $M1 goes out.
    const QStringList bod{"read Option4", "read Option4", "send AT$M1=1", "send AT$M3=1",
                          "read Option2", "send AT$M2=3", "read Combo1",  "send AT$M4=30",
                          "read Combo3",  "send AT$M5=50", "read Combo2", "send AT$M6=70",
                          "read Combo4",  "send AT$M7=20"};
    // Option4 appears twice in the log because two registers take their value from the same
    // buttons, one read for each.
    QTest::newRow("ROM 1.10: ten commands") << 1.10f << first + bod;
    QTest::newRow("ROM 1.60") << 1.60f << first + bod;
}

void TestPageTables::dataPortByRomVersion()
{
    QFETCH(float, rom);
    Rig rig(rom);
    // The controls are not numbered in the order of the registers: $M5 takes Combo3 (50) and $M6
    // takes Combo2 (70). Four different list values make a swap visible.
    rig.shown.choices = {{"Option3", 0}, {"Option2", 3}, {"Option4", 2},
                         {"Combo1", 30}, {"Combo2", 70}, {"Combo3", 50}, {"Combo4", 20}};
    rig.shown.texts = {{"Text3", "05"}, {"Text4", "123"}, {"Text2", "45"}};
    QVERIFY(rig.write(tableNamed(QStringLiteral("Data_1"))));
    QTEST(rig.log, "log");
}

void TestPageTables::throughputBodTakesTwoRegisters_data()
{
    QTest::addColumn<int>("button"); // -1: none selected
    QTest::addColumn<int>("bacp");   // $M1 before
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("使用しない keeps BACP 0") << 0 << 0 << QStringList{"AT$M1=0", "AT$M3=0"};
    // Button 0 settles only $M3. What was stored for $M1 is sent again, so switching throughput
    // BOD off does not lose the BACP setting.
    QTest::newRow("使用しない keeps BACP 1") << 0 << 1 << QStringList{"AT$M1=1", "AT$M3=0"};
    QTest::newRow("使用する") << 1 << 1 << QStringList{"AT$M1=0", "AT$M3=1"};
    QTest::newRow("使用する（ＢＡＣＰ）") << 2 << 0 << QStringList{"AT$M1=1", "AT$M3=1"};
    // 5 and 7 are values that no button writes, so seeing them on the wire proves that they came
    // from the entries.
    QTest::newRow("none selected keeps both") << -1 << 5 << QStringList{"AT$M1=5", "AT$M3=7"};
}

void TestPageTables::throughputBodTakesTwoRegisters()
{
    QFETCH(int, button);
    QFETCH(int, bacp);
    Rig rig;
    rig.settings.number(NumberKey{NumberReg::Bacp}) = qint16(bacp);
    rig.settings.number(NumberKey{NumberReg::ThroughputBod}) = 7;
    // With -1 nothing is inserted, and FakeShown then reports no choice, as for a group without a
    // selected button.
    if (button >= 0)
        rig.shown.choices.insert(QStringLiteral("Option4"), button);
    QVERIFY(rig.write(tableNamed(QStringLiteral("Data_1"))));
    // The other controls show nothing, but their commands are sent all the same from the entries,
    // so $M1 and $M3 stay at positions 3 and 4.
    QTEST(rig.sent().mid(3, 2), "commands");
}

void TestPageTables::incomingBitsKeepWhatNoBoxShows_data()
{
    QTest::addColumn<float>("rom");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("ticks"); // Check3_0, Check4_0, Check5_0
    QTest::addColumn<int>("sent");
    // The boxes stand for 1, 2 and 4. In these rows the ticks are added up when the stored value
    // is within 0 to 7. A stored value outside that range is sent back unchanged as long as the
    // boxes still are as that value shows them.
    QTest::newRow("bits 1 and 4") << 1.6f << 5 << QList<int>{1, 0, 1} << 5;
    QTest::newRow("changed") << 1.6f << 5 << QList<int>{0, 1, 0} << 2;
    // 12 is 8 + 4: the boxes can show the 4 but have none for the 8. The ticks 0, 0, 1 match that
    // picture, so the 8 is not lost.
    QTest::newRow("12 as loaded: kept") << 1.6f << 12 << QList<int>{0, 0, 1} << 12;
    // Once a box differs from what 12 shows, the ticks decide alone: 1 + 4 = 5, and the 8 is
    // dropped.
    QTest::newRow("12, a box changed") << 1.6f << 12 << QList<int>{1, 0, 1} << 5;
    // -1 has all its bits set, so it shows three ticked boxes; left like that, it must not turn
    // into 7.
    QTest::newRow("-1 as loaded: kept") << 1.6f << -1 << QList<int>{1, 1, 1} << -1;
    // Below 1.60 the third box is empty and disabled.
    QTest::newRow("1.50: 13 as shown, kept") << 1.5f << 13 << QList<int>{1, 0, 0} << 13;
    // Contrast with 13 above: 5 has no bit beyond the three boxes, so it is not kept. With the
    // third box empty on this ROM, the tick that is left gives 1.
    QTest::newRow("1.50: 5 is sent as shown") << 1.5f << 5 << QList<int>{1, 0, 0} << 1;
}

void TestPageTables::incomingBitsKeepWhatNoBoxShows()
{
    QFETCH(float, rom);
    QFETCH(int, stored);
    QFETCH(QList<int>, ticks);
    QFETCH(int, sent);
    Rig rig(rom);
    // The full set of choices gives the rest of the page ordinary values; the loop then replaces
    // just the three boxes of TEL1, Check3_0, Check4_0 and Check5_0.
    rig.shown.choices = portCommonChoices();
    for (int bit = 0; bit < 3; ++bit)
        rig.shown.choices.insert(QStringLiteral("Check%1_0").arg(3 + bit), ticks[bit]);
    // Port 1 is TEL1, whose incoming bits are register $A22. The stored value must be set before
    // writing, since the result depends on it as well as on the ticks.
    rig.settings.number(NumberKey{NumberReg::INumberIncoming, 1}) = qint16(stored);
    QVERIFY(rig.write(tableNamed(QStringLiteral("CommDat"))));
    QVERIFY(rig.sent().contains(QStringLiteral("AT$A22=%1").arg(sent)));
    // The entry must agree with the command, also where the old value was kept.
    QCOMPARE(rig.settings.number(NumberKey{NumberReg::INumberIncoming, 1}), sent);
}

void TestPageTables::controlShowingNothingSendsItsEntry_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("command");
    // The stored values are mostly ones that the control could not show, such as 9 or -1. They are
    // sent as they are: writing does not bring an entry into range.
    QTest::newRow("TEL1 ringing signal") << "Ana_A" << "$A8" << 9 << "AT$A8=9";
    QTest::newRow("TEL2 call acceptance") << "Ana_B" << "\\T2/1*" << -1 << "AT\\T2/1*-1";
    QTest::newRow("notification TEL2") << "CommDat" << "C2" << 5 << "ATC25";
    QTest::newRow("acceptance partially ticked") << "CommDat" << "$N6" << 2 << "AT$N6=2";
    QTest::newRow("i-number service") << "CommDat" << "$E0" << -1 << "AT$E0=-1";
    QTest::newRow("outgoing number") << "CommDat" << "$B21" << 7 << "AT$B21=7";
    QTest::newRow("speaker-switch timer") << "TEL12Comm" << "$D8" << 1 << "AT$D8=1";
    // The one list here that does not fall back on its entry: with nothing shown it gives 0, so
    // the stored 4 is overwritten.
    QTest::newRow("announcement shows none: 0") << "TEL12Comm" << "$Z5" << 4 << "AT$Z5=0";
    QTest::newRow("resource BOD") << "Data_1" << "$M2" << 9 << "AT$M2=9";
    QTest::newRow("link add time") << "Data_1" << "$M4" << 15 << "AT$M4=15";
    // 11 is above the 10 that the check on this box allows, yet an empty box sends it again. The
    // check looks at the text of the box and not at the entry.
    QTest::newRow("supervision time empty") << "Data_1" << "$N9" << 11 << "AT$N9=11";
}

void TestPageTables::controlShowingNothingSendsItsEntry()
{
    QFETCH(QString, window);
    QFETCH(QString, reg);
    QFETCH(int, stored);
    Rig rig;
    // All the registers in the rows are number entries; std::get would throw for a text or an
    // address.
    rig.settings.number(std::get<NumberKey>(keyOf(reg))) = qint16(stored);
    QVERIFY(rig.write(tableNamed(window)));
    QFETCH(QString, command);
    // Looks for the command anywhere among those sent, since its place is tested elsewhere, and
    // lists them all in the message on failure.
    QVERIFY2(rig.sent().contains(command), qPrintable(rig.sent().join(u' ')));
}

void TestPageTables::valueShownByTheControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown"); // -1: nothing
    // -2 is used where nothing is shown, so there is no choice that could be written back.
    QTest::addColumn<int>("written"); // the value the shown choice writes back; -2: not checked

    // Call rejection: "しない" (button 0) stands for calls accepted, 1.
    QTest::newRow("call rejection しない") << "Ana_A" << "Option2" << 1 << 0 << 1;
    // The inversion in the other direction: stored 0 selects button 1, and button 1 writes 0
    // again.
    QTest::newRow("call rejection する") << "Ana_A" << "Option2" << 0 << 1 << 0;
    // The pair of buttons covers 0 and 1 only. For 2 neither is selected, so the page does not
    // pretend to know the state.
    QTest::newRow("call acceptance 2") << "Ana_A" << "Option2" << 2 << -1 << -2;
    QTest::newRow("class 3") << "Ana_A" << "Option9" << 3 << -1 << -2;
    // Acceptance boxes: ticked for 0.
    QTest::newRow("acceptance 0 ticked") << "CommDat" << "Check1_0" << 0 << 1 << 0;
    QTest::newRow("acceptance 1 clear") << "CommDat" << "Check2_2" << 1 << 0 << 1;
    // A box can be ticked for 0 and clear for 1; a 2 is reported as no choice, which the box shows
    // as partially ticked.
    QTest::newRow("acceptance 2 partially") << "CommDat" << "Check1_1" << 2 << -1 << -2;
    // The outgoing number: button k stands for k + 1.
    QTest::newRow("outgoing 1") << "CommDat" << "Option7" << 1 << 0 << 1;
    QTest::newRow("outgoing 3") << "CommDat" << "Option9" << 3 << 2 << 3;
    // Button k stands for k + 1, so 0 would be button -1, which does not exist.
    QTest::newRow("outgoing 0") << "CommDat" << "Option8" << 0 << -1 << -2;
    QTest::newRow("notification 2") << "CommDat" << "Option3" << 2 << 2 << 2;
    QTest::newRow("notification 3") << "CommDat" << "Option3" << 3 << -1 << -2;
    // The announcement list: a value it has no entry for shows the first.
    QTest::newRow("announcement 4") << "TEL12Comm" << "Combo2" << 4 << 4 << 4;
    // Showing the first entry has a consequence: writing the page back stores 0, and the 5 is
    // gone. Compare the button groups, which show nothing and keep such a value.
    QTest::newRow("announcement 5") << "TEL12Comm" << "Combo2" << 5 << 0 << 0;
    QTest::newRow("announcement -1") << "TEL12Comm" << "Combo2" << -1 << 0 << 0;
    QTest::newRow("ER signal 2") << "Data_1" << "Option3" << 2 << 2 << 2;
    // The buttons for this register do not cover 1, although 2 has one, so a value below the
    // highest button can still have none.
    QTest::newRow("ER signal 1") << "Data_1" << "Option3" << 1 << -1 << -2;
}

void TestPageTables::valueShownByTheControls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, written);
    const PageTable table = tableNamed(window);
    const screens::Binding& binding = bindingOf(table, control);
    Rig rig;
    const NumberKey key = std::get<NumberKey>(binding.key);
    rig.settings.number(key) = qint16(stored);
    // The empty optional is mapped to -1 to fit the int column.
    QCOMPARE(screens::shownChoice(binding, rig.settings).value_or(-1), shown);
    if (written == -2)
        return;
    // 99 replaces the stored value before writing, so that the value read afterwards must have
    // come from the control and cannot be the one set above.
    rig.settings.number(key) = 99;
    rig.shown.choices.insert(control, shown);
    QVERIFY(rig.write(table));
    QCOMPARE(rig.settings.number(key), written);
}

void TestPageTables::entriesCheckedBeforeWriting_data()
{
    QTest::addColumn<QString>("window"); // "box": a number box on $A22, whose range grows with ROM 1.60
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("faulty"); // empty: sound
    QTest::addColumn<float>("rom");

    // The supervision time: digits only, 0 to 10.
    for (const auto& [text, sound] : {std::pair{"10", true}, {"05", true}, {"0", true}, {"010", true}, {"11", false},
                                      {"99", false}, {"", false}, {"-1", false}, {"+5", false}, {" 5", false},
                                      {"99999999999999999999", false}}) {
        // addRow builds the row name from a format, so each text is named in the output. The
        // faulty column is empty for sound texts and names the box itself for the others.
        QTest::addRow("supervision \"%s\"", text) << "Data_1" << Texts{{"Text3", text}} << (sound ? "" : "Text3") << 1.6f;
    }
    // A dialled subaddress needs its address; the first such row is reported.
    QTest::newRow("speed dial sound") << "Tan_A" << Texts{{"Text1_1", "123"}, {"Text1_2", "123"}, {"Text2_2", "45"}} << "" << 1.6f;
    // The box reported is the one that has to be filled in, the address Text1_7, and not the
    // subaddress Text2_7 that made the row faulty.
    QTest::newRow("speed dial row 7") << "Tan_A" << Texts{{"Text2_7", "45"}} << "Text1_7" << 1.6f;
    // Row 7 is written first here, but the order of the table decides, so row 3 is reported.
    QTest::newRow("speed dial rows 3 and 7") << "Tan_B" << Texts{{"Text2_7", "45"}, {"Text2_3", "4"}} << "Text1_3" << 1.6f;
    QTest::newRow("speed dial row 19") << "Tan_A" << Texts{{"Text2_19", "45"}} << "Text1_19" << 1.6f;
    QTest::newRow("forwarding row 2") << "TEL12Comm" << Texts{{"Text4_2", "45"}} << "Text3_2" << 1.6f;
    QTest::newRow("forwarding rows 1 and 2") << "TEL12Comm" << Texts{{"Text4_2", "45"}, {"Text4_1", "4"}} << "Text3_1" << 1.6f;
    // The own address is sent with a subaddress alone.
    QTest::newRow("own address") << "Ana_A" << Texts{{"Text2", "45"}} << "" << 1.6f;
    // Text3 needs a sound value here, because an empty supervision time would be reported and hide
    // the case under test.
    QTest::newRow("data port own address") << "Data_1" << Texts{{"Text3", "1"}, {"Text2", "45"}} << "" << 1.6f;
    // What the adapter lacks is not checked: its boxes are empty and disabled.
    QTest::newRow("forwarding on 1.00") << "TEL12Comm" << Texts{{"Text4_2", "45"}} << "" << 1.0f;
    // $N9 is among the three commands that ROM 1.00 takes, so its box is checked even on that
    // version.
    QTest::newRow("supervision is checked on 1.00") << "Data_1" << Texts{{"Text3", ""}} << "Text3" << 1.0f;
    // $A22 comes with 1.50. On 1.40 the empty box would never be sent, so it is not reported,
    // whatever it holds.
    QTest::newRow("box absent on 1.40") << "box" << Texts{{"Text9", ""}} << "" << 1.4f;
    // A number is checked against the adapter's ROM's range.
    QTest::newRow("box 5 on 1.50") << "box" << Texts{{"Text9", "5"}} << "Text9" << 1.5f;
    QTest::newRow("box 3 on 1.50") << "box" << Texts{{"Text9", "3"}} << "" << 1.5f;
    QTest::newRow("box 5 on 1.60") << "box" << Texts{{"Text9", "5"}} << "" << 1.6f;
}

void TestPageTables::entriesCheckedBeforeWriting()
{
    QFETCH(QString, window);
    QFETCH(Texts, texts);
    QFETCH(float, rom);
    QStringList log;
    FakeShown shown(log);
    shown.texts = texts;
    // A table of a single binding made by hand, which brings a number box together with a register
    // whose range depends on the ROM.
    const PageTable box{{NumberKey{NumberReg::INumberIncoming, 1}, screens::Codec::NumberText, {QStringLiteral("Text9")}}};
    const PageTable table = window == QLatin1String("box") ? box : tableNamed(window);
    // No link and no settings are involved: the check works from the texts and the ROM version
    // alone. No fault is turned into an empty string to match the column.
    QTEST(screens::firstFaultyControl(table, shown, rom).value_or(QString()), "faulty");
}

void TestPageTables::digitsAndListsComeFromTheCatalogue()
{
    const PageTable dataPort = tableNamed(QStringLiteral("Data_1"));
    // Two digits are enough for the highest supervision time, 10.
    QCOMPARE(screens::digitsOf(bindingOf(dataPort, QStringLiteral("Text3")), 0), 2);
    // The last argument picks the control within the binding: 0 is the address box with 32 digits,
    // and 1 in the next line the subaddress box with 19.
    QCOMPARE(screens::digitsOf(bindingOf(dataPort, QStringLiteral("Text4")), 0), 32);
    QCOMPARE(screens::digitsOf(bindingOf(dataPort, QStringLiteral("Text4")), 1), 19);
    QCOMPARE(screens::digitsOf(bindingOf(tableNamed(QStringLiteral("TEL12Comm")), QStringLiteral("Text2")), 0), 20);
    QCOMPARE(screens::digitsOf(bindingOf(tableNamed(QStringLiteral("TEL12Comm")), QStringLiteral("Text5_0")), 0), 32);
    QCOMPARE(settings::valuesOf(NumberKey{NumberReg::LinkAddTime}), (QList<int>{10, 20, 30, 40, 50, 60}));
    // The two thresholds have lists of their own that do not overlap: the lowest value for adding
    // a link, 60, lies above the highest for removing one, 40.
    QCOMPARE(settings::valuesOf(NumberKey{NumberReg::LinkAddThreshold}), (QList<int>{60, 70, 80, 90}));
    QCOMPARE(settings::valuesOf(NumberKey{NumberReg::LinkRemoveThreshold}), (QList<int>{10, 20, 30, 40}));
    QCOMPARE(settings::valuesOf(NumberKey{NumberReg::SpeakerSwitchTimer}), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    // Columns are TEL1, TEL2, data port; the settings' port index puts the data port first.
    QCOMPARE(screens::portOfColumn(0), 1);
    QCOMPARE(screens::portOfColumn(1), 2);
    // The third column maps to index 0, which is why its notification is sent as C0, ahead of both
    // telephone ports.
    QCOMPARE(screens::portOfColumn(2), 0);
}

// The moc output is included after the class, which it needs in full because the Q_OBJECT class
// has no header.
RAVONEL_TEST_GUILESS_MAIN(TestPageTables)
#include "tst_page_tables.moc"

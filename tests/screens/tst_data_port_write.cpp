/*
 * Checks how the values on the data port screen reach the adapter and the stored settings, with
 * plain members in place of the controls and a scripted link in place of the port. FakeControls
 * and the link append to the same string list, so one comparison covers the order of reads and
 * commands together. A test builds a Rig, presets entries or controls, calls
 * WriteDataPortSettings, and then looks at the log, the commands sent and the entries left behind.
 * The text rule for the supervision minutes is tested by itself, without a Rig.
 */
#include "answering_link.h"
#include "screens/data_port_write.h"
#include "settings/device_settings.h"
#include <QTest>
#include <array>
#include "test_registry.h"

// QtTest carries column values as QVariant, so a type used in addColumn and QFETCH needs a
// metatype; the macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(std::optional<int>)

using namespace ravonel;
using screens::DataPortGroup;
using screens::DataPortList;
using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;

namespace {

// The screen's controls as plain values; every read goes to the log that
// also receives every command line, under the control's name.
class FakeControls final : public screens::DataPortControls {
public:
    explicit FakeControls(QStringList& log) : log_(log) {}

    QString supervisionMinutes() const override
    {
        read("Text3");
        return minutes;
    }
    std::optional<int> selectedButton(DataPortGroup group) const override
    {
        // The names follow the numeric order of DataPortGroup, as does the selected array;
        // reordering the enum would pair a button group with the wrong name and value.
        static const char* const names[] = {"Option3", "Option2", "Option4"};
        read(names[static_cast<int>(group)]);
        return selected[static_cast<int>(group)];
    }
    QString address() const override
    {
        read("Text4");
        return text4;
    }
    QString subaddress() const override
    {
        read("Text2");
        return text2;
    }
    std::optional<int> shownNumber(DataPortList list) const override
    {
        static const char* const names[] = {"Combo1", "Combo2", "Combo3", "Combo4"};
        read(names[static_cast<int>(list)]);
        return numbers[static_cast<int>(list)];
    }

    QString minutes = QStringLiteral("05");
    // By group: Option3 shows 0 and gives AT&D0, Option2 shows 3 and gives $M2=3, Option4 shows 2
    // and gives $M1=1 with $M3=1.
    std::array<std::optional<int>, 3> selected{0, 3, 2};
    QString text4 = QStringLiteral(" 123");
    QString text2 = QStringLiteral("45");
    std::array<std::optional<int>, 4> numbers{30, 70, 50, 20};

private:
    // Const readers can still append here, because log_ is a reference to a list owned elsewhere.
    void read(const char* name) const { log_ << QStringLiteral("read ") + QLatin1String(name); }
    QStringList& log_;
};

// The adapter answers OK, or ERROR to the link's failAt-th command.
struct Rig {
    explicit Rig(float romVersion)
    {
        settings.romVersion = romVersion;
        link.log = &log;
    }

    test::AnsweringLink link;
    settings::DeviceSettings settings;
    QStringList log;
    // Declared after log, since members are initialised in declaration order and this one binds to
    // it.
    FakeControls controls{log};
};

qint16 entry(const settings::DeviceSettings& s, NumberReg reg)
{
    return s.number(NumberKey{reg});
}

} // namespace

class TestDataPortWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachControlIsReadJustBeforeItsCommand_data();
    void eachControlIsReadJustBeforeItsCommand();
    void throughputBod_data();
    void throughputBod();
    void failureStopsTheSequence_data();
    void failureStopsTheSequence();
    void controlsShowingNoValueKeepTheirEntries();
    void supervisionMinutes_data();
    void supervisionMinutes();
};

void TestDataPortWrite::eachControlIsReadJustBeforeItsCommand_data()
{
    QTest::addColumn<float>("romVersion");
    QTest::addColumn<QStringList>("expected");
    const QStringList first{"read Text3", "send AT$N9=5", "read Option3", "send AT&D0",
                            "read Text4", "read Text2",  "send AT#Z 123/45"};
    QTest::newRow("ROM 1.00: three commands") << 1.0f << first;
    QTest::newRow("ROM 1.09") << 1.09f << first;
    // Both throughput BOD registers are taken from the buttons before $M1 goes out.
    const QStringList bod{"read Option4", "read Option4", "send AT$M1=1", "send AT$M3=1",
                          "read Option2", "send AT$M2=3", "read Combo1",  "send AT$M4=30",
                          "read Combo3",  "send AT$M5=50", "read Combo2", "send AT$M6=70",
                          "read Combo4",  "send AT$M7=20"};
    // Commands go in register order, not in the order of the list names: $M5 takes Combo3 before
    // $M6 takes Combo2.
    QTest::newRow("ROM 1.10: ten commands") << 1.10f << first + bod;
    QTest::newRow("ROM 1.60") << 1.60f << first + bod;
}

void TestDataPortWrite::eachControlIsReadJustBeforeItsCommand()
{
    QFETCH(float, romVersion);
    Rig rig(romVersion);
    QVERIFY(screens::WriteDataPortSettings(rig.link.fixture.exchange, rig.settings, rig.controls));
    QTEST(rig.log, "expected");

    QCOMPARE(entry(rig.settings, NumberReg::NoTrafficTimeout), 5);
    QCOMPARE(entry(rig.settings, NumberReg::ErSignalControl), 0);
    // The own address is taken as it stands.
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::OwnAddress, 0}),
             (settings::AddressPair{QStringLiteral(" 123"), QStringLiteral("45")}));
    // Ten commands are the three basic ones plus $M1 to $M7. With only three sent, the entries of
    // the others must still hold the 0 they started with.
    const bool bod = rig.link.sent.size() == 10;
    QCOMPARE(entry(rig.settings, NumberReg::ThroughputBod), bod ? 1 : 0);
    QCOMPARE(entry(rig.settings, NumberReg::LinkRemoveThreshold), bod ? 20 : 0);
}

void TestDataPortWrite::throughputBod_data()
{
    QTest::addColumn<std::optional<int>>("button");
    QTest::addColumn<int>("formerBacp");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("使用しない keeps BACP 0") << std::optional<int>(0) << 0 << QStringList{"AT$M1=0", "AT$M3=0"};
    QTest::newRow("使用しない keeps BACP 1") << std::optional<int>(0) << 1 << QStringList{"AT$M1=1", "AT$M3=0"};
    QTest::newRow("使用する") << std::optional<int>(1) << 1 << QStringList{"AT$M1=0", "AT$M3=1"};
    QTest::newRow("使用する（ＢＡＣＰ）") << std::optional<int>(2) << 0 << QStringList{"AT$M1=1", "AT$M3=1"};
    // The 7 is the $M3 entry preset by the test; with no button selected both stored values go out
    // again, even ones that no button stands for.
    QTest::newRow("none selected keeps both") << std::optional<int>() << 5 << QStringList{"AT$M1=5", "AT$M3=7"};
}

void TestDataPortWrite::throughputBod()
{
    QFETCH(std::optional<int>, button);
    QFETCH(int, formerBacp);
    Rig rig(1.10f);
    rig.settings.number(NumberKey{NumberReg::Bacp}) = static_cast<qint16>(formerBacp);
    rig.settings.number(NumberKey{NumberReg::ThroughputBod}) = 7;
    rig.controls.selected[static_cast<int>(DataPortGroup::ThroughputBod)] = button;
    QVERIFY(screens::WriteDataPortSettings(rig.link.fixture.exchange, rig.settings, rig.controls));
    // Skips $N9, &D and #Z, which leaves $M1 and $M3 at positions 3 and 4.
    QTEST(rig.link.sent.mid(3, 2), "sent");
}

void TestDataPortWrite::failureStopsTheSequence_data()
{
    QTest::addColumn<int>("failAt");
    QTest::newRow("$N9") << 1;
    QTest::newRow("#Z") << 3;
    QTest::newRow("$M1: $M3 already holds the screen's value") << 4;
    QTest::newRow("$M3") << 5;
    QTest::newRow("$M6") << 9;
}

void TestDataPortWrite::failureStopsTheSequence()
{
    QFETCH(int, failAt);
    // Entries in the order of their commands. ThroughputBod is left out because it is stored one
    // command earlier than it is sent, and is checked separately below.
    const QList<NumberReg> wireOrder{NumberReg::NoTrafficTimeout, NumberReg::ErSignalControl, NumberReg::Bacp,
                                     NumberReg::ResourceBod,      NumberReg::LinkAddTime,     NumberReg::LinkRemoveTime,
                                     NumberReg::LinkAddThreshold, NumberReg::LinkRemoveThreshold};
    Rig rig(1.5f);
    rig.link.failAt = failAt;
    // No control in this test yields 99, so an entry still holding it was never stored.
    for (const NumberReg reg : wireOrder + QList<NumberReg>{NumberReg::ThroughputBod})
        rig.settings.number(NumberKey{reg}) = 99;
    // Button 1 gives BACP 0 and throughput BOD 1, both different from the preset 99.
    rig.controls.selected[static_cast<int>(DataPortGroup::ThroughputBod)] = 1;

    QVERIFY(!screens::WriteDataPortSettings(rig.link.fixture.exchange, rig.settings, rig.controls));
    // The refused command counts as sent, and nothing may follow it.
    QCOMPARE(rig.link.sent.size(), failAt);

    // The command numbers (from 1) of each entry; $M3 is stored with $M1, at command 4.
    const QList<int> commandOf{1, 2, 4, 6, 7, 8, 9, 10};
    const QList<int> screenValues{5, 0, 0, 3, 30, 50, 70, 20};
    // An entry is stored before its command goes out, so the refused command's entry already has
    // the screen's value. With failAt 9, LinkAddThreshold (command 9) is 70, while
    // LinkRemoveThreshold (command 10) is still 99.
    for (int i = 0; i < wireOrder.size(); ++i)
        QCOMPARE(entry(rig.settings, wireOrder[i]), commandOf[i] <= failAt ? screenValues[i] : 99);
    QCOMPARE(entry(rig.settings, NumberReg::ThroughputBod), failAt >= 4 ? 1 : 99);
    // The own address is not preset, so before command 3 its subaddress is still empty instead of
    // 99.
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::OwnAddress, 0}).subaddress,
             failAt >= 3 ? QStringLiteral("45") : QString());
}

void TestDataPortWrite::controlsShowingNoValueKeepTheirEntries()
{
    Rig rig(1.10f);
    // Bacp and ThroughputBod are not preset: their 1s in the expected commands come from button 2,
    // while the other preset 1s can come only from the stored entries.
    for (const NumberReg reg : {NumberReg::ErSignalControl, NumberReg::ResourceBod, NumberReg::LinkAddTime,
                                NumberReg::LinkRemoveTime, NumberReg::LinkAddThreshold, NumberReg::LinkRemoveThreshold})
        rig.settings.number(NumberKey{reg}) = 1;
    rig.controls.selected = {std::nullopt, std::nullopt, 2};
    rig.controls.numbers.fill(std::nullopt);
    QVERIFY(screens::WriteDataPortSettings(rig.link.fixture.exchange, rig.settings, rig.controls));
    QCOMPARE(rig.link.sent, (QStringList{"AT$N9=5", "AT&D1", "AT#Z 123/45", "AT$M1=1", "AT$M3=1", "AT$M2=1", "AT$M4=1",
                                    "AT$M5=1", "AT$M6=1", "AT$M7=1"}));
}

void TestDataPortWrite::supervisionMinutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("minutes");
    QTest::newRow("10") << "10" << std::optional<int>(10);
    QTest::newRow("05") << "05" << std::optional<int>(5);
    QTest::newRow("0") << "0" << std::optional<int>(0);
    // Leading zeros do not count against the limit: 010 is read as 10, which is still in range.
    QTest::newRow("010") << "010" << std::optional<int>(10);
    QTest::newRow("11") << "11" << std::optional<int>();
    QTest::newRow("99") << "99" << std::optional<int>();
    QTest::newRow("empty") << "" << std::optional<int>();
    QTest::newRow("-1") << "-1" << std::optional<int>();
    QTest::newRow("+5") << "+5" << std::optional<int>();
    QTest::newRow(" 5") << " 5" << std::optional<int>();
    // Too long for an int; it has to be turned down like 11 and must not wrap round to some small
    // number.
    QTest::newRow("huge") << "99999999999999999999" << std::optional<int>();
}

void TestDataPortWrite::supervisionMinutes()
{
    QFETCH(QString, text);
    QTEST(screens::supervisionMinutesOf(text), "minutes");
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included here, after the
// class.
RAVONEL_TEST_GUILESS_MAIN(TestDataPortWrite)
#include "tst_data_port_write.moc"

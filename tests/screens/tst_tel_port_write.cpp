/*
 * Checks the command sequence that WriteTelPortSettings sends for one TEL port over a simulated
 * link. The fake controls and the port's reply handler append to one shared log, so reads and
 * sends can be compared as a single ordered list. Each test fills the controls, makes one call and
 * then inspects the log, the stored entries or both. The adapter can be told to refuse a chosen
 * command, which shows where the sequence stops and which entries have changed by then.
 */
#include "link_fixture.h"
#include "screens/tel_port_write.h"
#include "settings/device_settings.h"
#include <QTest>
#include <array>
#include "test_registry.h"

using namespace ravonel;
using screens::TelPortGroup;
using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;

namespace {

// Holds only while CallRejection has the highest value in the enum; a group added after it would
// be left out of the arrays and loops sized by this.
constexpr int groupCount = static_cast<int>(TelPortGroup::CallRejection) + 1;

QString groupName(TelPortGroup group)
{
    // Indexed by the numeric value of TelPortGroup, so a new order in that enum needs the same
    // order here, or the log would name the wrong control.
    static const char* const names[] = {"Option9", "Option13", "Option6", "Option19", "Option3", "Option5",
                                        "Option8", "Option11", "Option14", "Option1", "Option2"};
    return QString::fromLatin1(names[static_cast<int>(group)]);
}

// The screen's controls as plain values; every read is written to the log
// that also receives every command line.
class FakeControls final : public screens::TelPortControls {
public:
    explicit FakeControls(QStringList& log) : log_(log) {}

    std::optional<int> selectedButton(TelPortGroup group) const override
    {
        log_ << QStringLiteral("read ") + groupName(group);
        return selected[static_cast<int>(group)];
    }
    QString address() const override
    {
        log_ << QStringLiteral("read Text1");
        return text1;
    }
    QString subaddress() const override
    {
        log_ << QStringLiteral("read Text2");
        return text2;
    }

    // No value means that no button of the group is selected, which is also the initial state.
    std::array<std::optional<int>, groupCount> selected{};
    QString text1;
    QString text2;

private:
    // A reference, so the const read methods can still append; the log must outlive the controls.
    QStringList& log_;
};

// The option registers of a port in the order they are written.
constexpr NumberReg writeOrder[] = {
    NumberReg::CommunicationClass,  NumberReg::SelectiveReception,    NumberReg::ReceiverVolume,
    NumberReg::RingingSignal,       NumberReg::CallerNumberDisplay,   NumberReg::CalledNumberDialIn,
    NumberReg::ForwardingPartyNumber, NumberReg::CallingSubaddress, NumberReg::CalledSubaddress,
    NumberReg::CallWaiting,         NumberReg::CallAcceptance,
};

// A fixture whose adapter answers OK, or ERROR to the n-th command (from 1).
struct Rig {
    Rig()
    {
        fixture.exchange.verboseEnabled = true;
        // The handler captures this, so it is tied to the Rig it was built in.
        fixture.port.respond = [this](const QByteArray& line) {
            const QByteArray command = line.chopped(1);
            log << QStringLiteral("send ") + QString::fromLatin1(command);
            ++commands;
            // Counting comes first, so the first command is number 1 and a failAt of 0 matches
            // none of them.
            return commands == failAt ? QByteArray("\r\nERROR\r\n") : QByteArray("\r\nOK\r\n");
        };
    }

    test::LinkFixture fixture;
    settings::DeviceSettings settings;
    // Declared before controls, because members are built in this order and controls takes a
    // reference to it.
    QStringList log;
    FakeControls controls{log};
    int commands = 0;
    int failAt = 0;
};

} // namespace

class TestTelPortWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachControlIsReadJustBeforeItsCommand_data();
    void eachControlIsReadJustBeforeItsCommand();
    void failureStopsTheSequence_data();
    void failureStopsTheSequence();
    void groupWithoutSelectionKeepsItsEntry();
};

void TestTelPortWrite::eachControlIsReadJustBeforeItsCommand_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QList<int>>("buttons"); // by TelPortGroup
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QList<int>>("entries"); // in write order

    // The last button is 0, but the last entry and AT\T1/1*1 carry 1: the group asks about
    // rejection while the register holds acceptance, so the value is inverted. The other ten
    // buttons go through unchanged.
    QTest::newRow("TEL1, call rejection しない gives 1")
        << 1 << QList<int>{2, 1, 0, 1, 1, 0, 1, 0, 1, 2, 0} << "0312345678" << "45"
        << QStringList{"AT$A1=2",   "AT$A3=1",   "AT&H1=0",   "AT$A8=1",    "AT$A9=1",   "AT$A10=0",
                       "AT$A11=1",  "AT$A12=0",  "AT$A13=1",  "AT\\T1/2*2", "AT\\T1/1*1", "AT#ZA0312345678/45"}
        << QList<int>{2, 1, 0, 1, 1, 0, 1, 0, 1, 2, 1};
    // With both texts empty, the address command carries a single # in place of the pair.
    QTest::newRow("TEL2, call rejection する gives 0")
        << 2 << QList<int>{0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1} << "" << ""
        << QStringList{"AT$B1=0",  "AT$B3=0",  "AT&H2=1",  "AT$B8=0",    "AT$B9=0",    "AT$B10=1",
                       "AT$B11=0", "AT$B12=1", "AT$B13=0", "AT\\T2/2*1", "AT\\T2/1*0", "AT#ZB#"}
        << QList<int>{0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
}

void TestTelPortWrite::eachControlIsReadJustBeforeItsCommand()
{
    QFETCH(int, port);
    QFETCH(QList<int>, buttons);
    QFETCH(QStringList, commands);
    QFETCH(QList<int>, entries);
    Rig rig;
    for (int g = 0; g < groupCount; ++g)
        rig.controls.selected[g] = buttons[g];
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    rig.controls.text1 = text1;
    rig.controls.text2 = text2;

    QVERIFY(screens::WriteTelPortSettings(rig.fixture.exchange, rig.settings, port, rig.controls));

    static constexpr TelPortGroup readOrder[] = {
        TelPortGroup::CommunicationClass,  TelPortGroup::SelectiveReception, TelPortGroup::ReceiverVolume, TelPortGroup::RingingSignal,
        TelPortGroup::CallerNumberDisplay,  TelPortGroup::CalledNumberDialIn,  TelPortGroup::ForwardingPartyNumber, TelPortGroup::CallingSubaddress,
        TelPortGroup::CalledSubaddress, TelPortGroup::CallWaiting,  TelPortGroup::CallRejection,
    };
    QStringList expected;
    // Eleven steps each give one read and its send; the twelfth command, index 11, follows two
    // reads because it carries both texts.
    for (int step = 0; step < 11; ++step)
        expected << QStringLiteral("read ") + groupName(readOrder[step]) << QStringLiteral("send ") + commands[step];
    expected << QStringLiteral("read Text1") << QStringLiteral("read Text2") << QStringLiteral("send ") + commands[11];
    QCOMPARE(rig.log, expected);

    for (int step = 0; step < 11; ++step)
        QCOMPARE(rig.settings.number(NumberKey{writeOrder[step], port}), entries[step]);
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::OwnAddress, port}), (settings::AddressPair{text1, text2}));
    // The other port's entries are not touched.
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::OwnAddress, 3 - port}), settings::AddressPair{});
    // 3 - port turns 1 into 2 and 2 into 1.
    for (const NumberReg reg : writeOrder)
        QCOMPARE(rig.settings.number(NumberKey{reg, 3 - port}), 0);
}

void TestTelPortWrite::failureStopsTheSequence_data()
{
    QTest::addColumn<int>("failAt");
    // Commands count from 1, so 11 is the last option and 12 the address.
    QTest::newRow("first command") << 1;
    QTest::newRow("third command") << 3;
    QTest::newRow("call rejection") << 11;
    QTest::newRow("own address") << 12;
}

void TestTelPortWrite::failureStopsTheSequence()
{
    QFETCH(int, failAt);
    Rig rig;
    rig.failAt = failAt;
    for (const NumberReg reg : writeOrder)
        rig.settings.number(NumberKey{reg, 1}) = 7; // a value no button gives
    rig.settings.address(AddressKey{AddressReg::OwnAddress, 1}) = {QStringLiteral("111"), QStringLiteral("2")};
    rig.controls.selected.fill(1);
    rig.controls.text1 = QStringLiteral("999");

    QVERIFY(!screens::WriteTelPortSettings(rig.fixture.exchange, rig.settings, 1, rig.controls));

    // Nothing is sent after the refused command, and a log that ends in a send shows that no
    // further control was read either.
    QCOMPARE(rig.commands, failAt);
    QVERIFY(rig.log.last().startsWith(QStringLiteral("send ")));
    for (int step = 0; step < 11; ++step) {
        // An entry changes even if its own command is refused. With failAt 3, steps 0 to 2 hold 1
        // and steps 3 to 10 still hold 7; call acceptance gets 0 from button 1.
        const int stored = step < failAt ? (writeOrder[step] == NumberReg::CallAcceptance ? 0 : 1) : 7;
        QCOMPARE(rig.settings.number(NumberKey{writeOrder[step], 1}), stored);
    }
    const settings::AddressPair own = rig.settings.address(AddressKey{AddressReg::OwnAddress, 1});
    // The address follows the same rule: the pair changes only when command 12 is reached, here to
    // 999 with the empty Text2.
    const settings::AddressPair expected = failAt == 12 ? settings::AddressPair{QStringLiteral("999"), QString()}
                                                        : settings::AddressPair{QStringLiteral("111"), QStringLiteral("2")};
    QCOMPARE(own, expected);
}

void TestTelPortWrite::groupWithoutSelectionKeepsItsEntry()
{
    Rig rig;
    rig.controls.selected.fill(0);
    rig.controls.selected[static_cast<int>(TelPortGroup::RingingSignal)] = std::nullopt;
    rig.controls.selected[static_cast<int>(TelPortGroup::CallRejection)] = std::nullopt;
    rig.settings.number(NumberKey{NumberReg::RingingSignal, 2}) = 1;
    rig.settings.number(NumberKey{NumberReg::CallAcceptance, 2}) = 1;

    QVERIFY(screens::WriteTelPortSettings(rig.fixture.exchange, rig.settings, 2, rig.controls));
    // Button 0 would have sent 0, so this 1 comes from the stored entry.
    QVERIFY(rig.log.contains(QStringLiteral("send AT$B8=1")));
    // The stored acceptance value goes out as it is; only a selected button is inverted.
    QVERIFY(rig.log.contains(QStringLiteral("send AT\\T2/1*1")));
    QCOMPARE(rig.settings.number(NumberKey{NumberReg::RingingSignal, 2}), 1);
}

RAVONEL_TEST_GUILESS_MAIN(TestTelPortWrite)
#include "tst_tel_port_write.moc"

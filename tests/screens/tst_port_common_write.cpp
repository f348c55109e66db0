/*
 * Checks what WritePortCommonSettings reads, stores and sends, in which order, and what is left
 * behind when a command fails. A Rig joins fake controls, a DeviceSettings and a LinkFixture whose
 * port answers command lines through a callback. Reads of control values and sent lines go into
 * one shared log, so a test can compare how they interleave. A test prepares the Rig first, calls
 * write() once, and then inspects the log, the command count or the stored entries. The
 * conversions between screen columns, ticks, buttons and stored numbers are checked on their own,
 * without a Rig.
 */
#include "link_fixture.h"
#include "screens/port_common_write.h"
#include "settings/device_settings.h"
#include <QRegularExpression>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using screens::AcceptanceFrame;
using screens::INumberTicks;
using settings::NumberKey;
using settings::NumberReg;
using settings::TextKey;
using settings::TextReg;

namespace {

// The screen's controls as plain values, by column TEL1, TEL2, data port;
// every read is written to the log that also receives every command line.
class FakeControls final : public screens::PortCommonControls {
public:
    explicit FakeControls(QStringList& log) : log_(log) {}

    std::optional<int> notificationButton(int column) const override
    {
        log_ << QStringLiteral("read Option%1").arg(3 + column);
        return notification[column];
    }
    std::optional<bool> acceptanceTicked(AcceptanceFrame frame, int column) const override
    {
        const int f = frame == AcceptanceFrame::NoSubaddress ? 0 : 1;
        log_ << QStringLiteral("read Check%1(%2)").arg(f + 1).arg(column);
        return acceptance[f][column];
    }
    std::optional<int> serviceButton() const override
    {
        log_ << QStringLiteral("read Option6");
        return service;
    }
    std::optional<INumberTicks> incomingNumbers(int column) const override
    {
        log_ << QStringLiteral("read incoming(%1)").arg(column);
        return incoming[column];
    }
    std::optional<int> outgoingButton(int column) const override
    {
        log_ << QStringLiteral("read Option%1").arg(7 + column);
        return outgoing[column];
    }
    // Leaves no line in the log, so the expected sequences need none for it. Numbers run from 1,
    // the array from 0.
    bool numberEnabled(int number) const override { return enabled[number - 1]; }
    QString numberText(int number) const override
    {
        log_ << QStringLiteral("read Text1(%1)").arg(number - 1);
        return numbers[number - 1];
    }

    // Commands go by port, not by column: column 2 is the data port, port 0, so its 2 is sent
    // first as ATC02, then TEL1's 1 as ATC11 and TEL2's 0 as ATC20.
    std::array<std::optional<int>, 3> notification{1, 0, 2};
    // First index the frame, second the column. A tick is sent as 0 and a cleared box as 1, so the
    // first row gives $A6=0, $B6=1 and $N6=0.
    std::array<std::array<std::optional<bool>, 3>, 2> acceptance{{{true, false, true}, {false, true, false}}};
    std::optional<int> service = 1;
    // Three ticks make one number: the middle one counts 2 and the outer two together 5, so the
    // columns are sent as 5, 2 and 7.
    std::array<std::optional<INumberTicks>, 3> incoming{INumberTicks{true, false, true}, INumberTicks{false, true, false},
                                                        INumberTicks{true, true, true}};
    std::array<std::optional<int>, 3> outgoing{0, 1, 2};
    std::array<bool, 3> enabled{true, true, true};
    std::array<QString, 3> numbers{QString(), QStringLiteral("0312340002"), QStringLiteral("99")};

private:
    QStringList& log_;
};

// A fixture whose adapter answers OK, or ERROR to the n-th command (from 1).
struct Rig {
    explicit Rig(float rom)
    {
        settings.romVersion = rom;
        fixture.exchange.verboseEnabled = true;
        // The callback keeps this Rig's address, so a Rig must stay where it was built.
        fixture.port.respond = [this](const QByteArray& line) {
            // The last byte of the line is dropped, so the log holds the bare command text. The
            // entry is made before the answer is chosen, so a refused command is logged too.
            log << QStringLiteral("send ") + QString::fromLatin1(line.chopped(1));
            ++commands;
            // The count was raised just before, so failAt 1 hits the first command and 0 hits
            // none.
            return commands == failAt ? QByteArray("\r\nERROR\r\n") : QByteArray("\r\nOK\r\n");
        };
    }

    bool write() { return screens::WritePortCommonSettings(fixture.exchange, settings, controls); }
    // filter() returns a new list, so stripping the prefix leaves the log itself as it was.
    QStringList sent() const { return log.filter(QRegularExpression(QStringLiteral("^send "))).replaceInStrings(QStringLiteral("send "), QString()); }

    test::LinkFixture fixture;
    settings::DeviceSettings settings;
    // Stands before controls, which keeps a reference to it: members are built in this order and
    // destroyed in reverse, so the log outlives its user.
    QStringList log;
    FakeControls controls{log};
    int commands = 0;
    int failAt = 0;
};

qint16 entry(const settings::DeviceSettings& s, NumberReg reg, int port)
{
    return s.number(NumberKey{reg, port});
}

// The commands of the default FakeControls, in order.
const QStringList basicCommands{"ATC02",    "ATC11",    "ATC20",    "AT$A6=0", "AT$B6=1",
                                "AT$N6=0",  "AT$A5=1",  "AT$B5=0",  "AT$N5=1"};
const QStringList iNumberCommands{"AT$E0=1",  "AT$A22=5", "AT$B22=2", "AT$N22=7", "AT$A21=1",
                                  "AT$B21=2", "AT$N21=3", "AT$E1=#",  "AT$E2=0312340002"};

} // namespace

class TestPortCommonWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandsByRomVersion_data();
    void commandsByRomVersion();
    void notificationEntriesAreStoredBeforeTheFirstCommand();
    void entriesHoldTheScreenValues();
    void failureStopsTheSequence_data();
    void failureStopsTheSequence();
    void controlsShowingNoValueKeepTheirEntries();
    void disabledNumberIsNeitherStoredNorSent();
    void encodings();
};

void TestPortCommonWrite::commandsByRomVersion_data()
{
    QTest::addColumn<float>("rom");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("1.40: nothing of the i-number part") << 1.4f << basicCommands;
    // Neither $E3 nor bit 4 exists before 1.60; the screen leaves Check5 unticked there.
    QTest::newRow("1.50: 18 commands") << 1.5f << basicCommands + iNumberCommands;
    // The fake leaves number 3 enabled in every row, so the absence of $E3 at 1.50 has to come
    // from the ROM version alone.
    QTest::newRow("1.60: 19 commands") << 1.6f << basicCommands + iNumberCommands + QStringList{"AT$E3=99"};
}

void TestPortCommonWrite::commandsByRomVersion()
{
    QFETCH(float, rom);
    Rig rig(rom);
    QVERIFY(rig.write());
    QTEST(rig.sent(), "commands");
}

// Three reads come before the first command because the two orders differ: ATC0 needs the data
// port's value, which is read last, from Option5.
void TestPortCommonWrite::notificationEntriesAreStoredBeforeTheFirstCommand()
{
    Rig rig(1.6f);
    QVERIFY(rig.write());
    // Each other control is read just before its own command.
    QStringList expected{"read Option3", "read Option4", "read Option5", "send ATC02", "send ATC11", "send ATC20"};
    // QString() marks a place where any command may stand; only its position matters here, the
    // text is checked by commandsByRomVersion.
    for (int f = 1; f <= 2; ++f) {
        for (int column = 0; column < 3; ++column)
            expected << QStringLiteral("read Check%1(%2)").arg(f).arg(column) << QString();
    }
    expected << "read Option6" << QString();
    for (int column = 0; column < 3; ++column)
        expected << QStringLiteral("read incoming(%1)").arg(column) << QString();
    for (int column = 0; column < 3; ++column)
        expected << QStringLiteral("read Option%1").arg(7 + column) << QString();
    for (int k = 0; k < 3; ++k)
        expected << QStringLiteral("read Text1(%1)").arg(k) << QString();
    // Compared first, so that the indexing below stays in range. With ROM 1.60 both lists hold 38
    // lines, 19 reads and 19 commands.
    QCOMPARE(rig.log.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i].isEmpty())
            QVERIFY2(rig.log[i].startsWith(QStringLiteral("send ")), qPrintable(rig.log[i]));
        else
            QCOMPARE(rig.log[i], expected[i]);
    }
}

void TestPortCommonWrite::entriesHoldTheScreenValues()
{
    Rig rig(1.6f);
    QVERIFY(rig.write());
    const settings::DeviceSettings& s = rig.settings;
    // Port index: 0 data port, 1 TEL1, 2 TEL2.
    QCOMPARE(entry(s, NumberReg::CallerNotification, 1), 1);
    QCOMPARE(entry(s, NumberReg::CallerNotification, 2), 0);
    QCOMPARE(entry(s, NumberReg::CallerNotification, 0), 2);
    QCOMPARE(entry(s, NumberReg::NoSubaddressIncoming, 1), 0);
    QCOMPARE(entry(s, NumberReg::NoSubaddressIncoming, 2), 1);
    QCOMPARE(entry(s, NumberReg::NoSubaddressIncoming, 0), 0);
    QCOMPARE(entry(s, NumberReg::GlobalIncoming, 1), 1);
    QCOMPARE(entry(s, NumberReg::GlobalIncoming, 2), 0);
    QCOMPARE(entry(s, NumberReg::GlobalIncoming, 0), 1);
    QCOMPARE(entry(s, NumberReg::INumberService, 0), 1);
    QCOMPARE(entry(s, NumberReg::INumberIncoming, 1), 5);
    QCOMPARE(entry(s, NumberReg::INumberIncoming, 2), 2);
    QCOMPARE(entry(s, NumberReg::INumberIncoming, 0), 7);
    QCOMPARE(entry(s, NumberReg::OutgoingINumber, 1), 1);
    QCOMPARE(entry(s, NumberReg::OutgoingINumber, 2), 2);
    QCOMPARE(entry(s, NumberReg::OutgoingINumber, 0), 3);
    // The entry keeps the empty text; the # of AT$E1=# exists only in the command.
    QCOMPARE(s.text(TextKey{TextReg::INumberText, 1}), QString());
    QCOMPARE(s.text(TextKey{TextReg::INumberText, 2}), QStringLiteral("0312340002"));
    QCOMPARE(s.text(TextKey{TextReg::INumberText, 3}), QStringLiteral("99"));
}

void TestPortCommonWrite::failureStopsTheSequence_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<QList<int>>("stored"); // C0 C1 C2 $A6 $B6 $N6 $A5 $B5 $N5 $E0 $A22: 1 when the screen's value is held
    // One command is sent, yet three entries are held, since all notification values are stored up
    // front.
    QTest::newRow("ATC0: all three notification entries stored") << 1 << QList<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // An entry is stored before its own command is sent, so the refused fourth command, AT$A6=0,
    // still leaves its value behind while $B6 keeps the old one.
    QTest::newRow("$A6: $B6 onwards kept") << 4 << QList<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("$N5") << 9 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    QTest::newRow("$E0") << 10 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
}

void TestPortCommonWrite::failureStopsTheSequence()
{
    QFETCH(int, failAt);
    QFETCH(QList<int>, stored);
    Rig rig(1.6f);
    rig.failAt = failAt;
    // Old values that no control gives.
    const NumberKey keys[] = {
        {NumberReg::CallerNotification, 0},   {NumberReg::CallerNotification, 1},   {NumberReg::CallerNotification, 2},
        {NumberReg::NoSubaddressIncoming, 1}, {NumberReg::NoSubaddressIncoming, 2}, {NumberReg::NoSubaddressIncoming, 0},
        {NumberReg::GlobalIncoming, 1},       {NumberReg::GlobalIncoming, 2},       {NumberReg::GlobalIncoming, 0},
        {NumberReg::INumberService, 0},       {NumberReg::INumberIncoming, 1},
    };
    for (const NumberKey& key : keys)
        rig.settings.number(key) = 9;
    rig.settings.text(TextKey{TextReg::INumberText, 2}) = QStringLiteral("old");
    const settings::DeviceSettings before = rig.settings;

    QVERIFY(!rig.write());
    QCOMPARE(rig.commands, failAt);
    // keys and the stored column run in parallel, so both must keep the same order and length.
    for (int i = 0; i < int(std::size(keys)); ++i) {
        const bool changed = rig.settings.number(keys[i]) != before.number(keys[i]);
        QVERIFY2(changed == bool(stored[i]), qPrintable(QString::number(i)));
    }
    // This text belongs to the 18th command, beyond the latest failure tried, the 10th.
    QCOMPARE(rig.settings.text(TextKey{TextReg::INumberText, 2}), QStringLiteral("old"));
}

// A control without a value does not drop its command: the entry in the settings stays as it is
// and is sent, even when it is -1 as for $E0.
void TestPortCommonWrite::controlsShowingNoValueKeepTheirEntries()
{
    Rig rig(1.6f);
    settings::DeviceSettings& s = rig.settings;
    s.number(NumberKey{NumberReg::CallerNotification, 2}) = 5;
    s.number(NumberKey{NumberReg::NoSubaddressIncoming, 0}) = 2;
    s.number(NumberKey{NumberReg::INumberService, 0}) = -1;
    s.number(NumberKey{NumberReg::INumberIncoming, 1}) = 12;
    s.number(NumberKey{NumberReg::OutgoingINumber, 2}) = 7;
    rig.controls.notification[1] = std::nullopt;
    rig.controls.acceptance[0][2] = std::nullopt;
    rig.controls.service = std::nullopt;
    rig.controls.incoming[0] = std::nullopt;
    rig.controls.outgoing[1] = std::nullopt;

    QVERIFY(rig.write());
    const QStringList sent = rig.sent();
    QCOMPARE(sent.size(), 19);
    QCOMPARE(sent[2], QStringLiteral("ATC25"));
    QCOMPARE(sent[5], QStringLiteral("AT$N6=2"));
    QCOMPARE(sent[9], QStringLiteral("AT$E0=-1"));
    QCOMPARE(sent[10], QStringLiteral("AT$A22=12"));
    QCOMPARE(sent[14], QStringLiteral("AT$B21=7"));
    QCOMPARE(s.number(NumberKey{NumberReg::INumberIncoming, 1}), 12);
}

void TestPortCommonWrite::disabledNumberIsNeitherStoredNorSent()
{
    Rig rig(1.6f);
    // Index 2 is number 3, the one sent as $E3. At ROM 1.60 this leaves the same 18 commands that
    // 1.50 gives with it enabled.
    rig.controls.enabled[2] = false;
    rig.settings.text(TextKey{TextReg::INumberText, 3}) = QStringLiteral("123");
    QVERIFY(rig.write());
    QCOMPARE(rig.sent(), basicCommands + iNumberCommands);
    QVERIFY(!rig.log.contains(QStringLiteral("read Text1(2)")));
    QCOMPARE(rig.settings.text(TextKey{TextReg::INumberText, 3}), QStringLiteral("123"));
}

void TestPortCommonWrite::encodings()
{
    // Columns are TEL1, TEL2, data port; the settings' port index puts the data port first.
    QCOMPARE(screens::portOfColumn(0), 1);
    QCOMPARE(screens::portOfColumn(1), 2);
    QCOMPARE(screens::portOfColumn(2), 0);
    QCOMPARE(screens::acceptanceTickOf(0), std::optional(true));
    QCOMPARE(screens::acceptanceTickOf(1), std::optional(false));
    QCOMPARE(screens::acceptanceTickOf(2), std::nullopt);
    QCOMPARE(screens::acceptanceTickOf(-1), std::nullopt);
    // The way back from the stored number: 1 to 3 stand for buttons 0 to 2, and the numbers just
    // outside give no button.
    QCOMPARE(screens::outgoingButtonOf(1), std::optional(0));
    QCOMPARE(screens::outgoingButtonOf(3), std::optional(2));
    QCOMPARE(screens::outgoingButtonOf(0), std::nullopt);
    QCOMPARE(screens::outgoingButtonOf(4), std::nullopt);
    // The parentheses keep the macro from splitting its arguments at the commas within the braces.
    QCOMPARE(screens::incomingTicksOf(5), (INumberTicks{true, false, true}));
    QVERIFY(screens::incomingShowsWhole(7));
    QVERIFY(!screens::incomingShowsWhole(8));
    QVERIFY(!screens::incomingShowsWhole(-1));
}

RAVONEL_TEST_GUILESS_MAIN(TestPortCommonWrite)
#include "tst_port_common_write.moc"

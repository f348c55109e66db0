/*
 * Checks WriteTelCommonSettings without a window: FakeControls supplies the values and
 * AnsweringLink answers the commands. Both write to the log owned by Rig, so the test can see that
 * each control is read right before its own command. allCommands, readsOfCommand and the wireOrder
 * list in failureStopsTheSequence run in the same order, and one index means the same setting in
 * all of them. Most tests begin with formerEntries, whose values differ from those of the
 * controls, so that a stored entry can be told from an untouched one.
 */
#include "answering_link.h"
#include "screens/tel_common_write.h"
#include "settings/device_settings.h"
#include "settings/register_catalogue.h"
#include <QTest>
#include <array>
#include "test_registry.h"

using namespace ravonel;
using screens::TelCommonGroup;
using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;
using settings::TextKey;
using settings::TextReg;

namespace {

// The screen's controls as plain values; every read goes to the log that
// also receives every command line, under the control's name.
class FakeControls final : public screens::TelCommonControls {
public:
    explicit FakeControls(QStringList& log) : log_(log) {}

    std::optional<int> selectedButton(TelCommonGroup group) const override
    {
        // Indexed by the enum's value, so the names must stand in the order of the enumerators of
        // TelCommonGroup.
        static const char* const names[] = {"Option1", "Option2", "Option3", "Option4", "Option5"};
        read(QLatin1String(names[static_cast<int>(group)]));
        // An empty optional means that no button of the group is checked.
        return selected[static_cast<int>(group)];
    }
    std::optional<int> speakerSwitchSeconds() const override
    {
        read(QStringLiteral("Combo1"));
        return seconds;
    }
    // A plain int, so unlike the option groups and the timer this control has no way to say that
    // it shows nothing.
    int announcementPosition() const override
    {
        read(QStringLiteral("Combo2"));
        return announcement;
    }
    QString subscriberNumber() const override
    {
        read(QStringLiteral("Text2"));
        return subscriber;
    }
    // The row is 0 to 2 and is not checked against the size of the array.
    QString forwardingSourceAddress(int row) const override
    {
        read(QStringLiteral("Text3_%1").arg(row));
        return source[row];
    }
    QString forwardingSourceSubaddress(int row) const override
    {
        read(QStringLiteral("Text4_%1").arg(row));
        return sourceSub[row];
    }
    QString forwardingDestination(int row) const override
    {
        read(QStringLiteral("Text5_%1").arg(row));
        return destination[row];
    }

    std::array<std::optional<int>, screens::telCommonGroupCount> selected{1, 1, 1, 1, 1};
    // 4 here and 3 below differ from each other, from the options' 1 and from the 7 of
    // formerEntries, so a mixed-up value would show.
    std::optional<int> seconds = 4;
    int announcement = 3;
    QString subscriber = QStringLiteral("0311112222");
    // The three rows cover the forms of a pair: both parts give 123/45, an address alone gives 456
    // and an empty row gives #.
    std::array<QString, 3> source{QStringLiteral("123"), QStringLiteral("456"), QString()};
    std::array<QString, 3> sourceSub{QStringLiteral("45"), QString(), QString()};
    std::array<QString, 3> destination{QStringLiteral("0901"), QString(), QStringLiteral("0902")};

private:
    // Can be const because the list is held by reference; the fake itself does not change.
    void read(const QString& name) const { log_ << QStringLiteral("read ") + name; }
    QStringList& log_;
};

// The adapter answers OK, or ERROR to the link's failAt-th command.
struct Rig {
    explicit Rig(float romVersion)
    {
        // The version in the settings decides how many commands are sent. A test that replaces the
        // settings afterwards has to bring the version along, which is why formerEntries takes it
        // too.
        settings.romVersion = romVersion;
        // The link keeps a pointer to this member, so a Rig must not be copied or moved.
        link.log = &log;
    }

    test::AnsweringLink link;
    settings::DeviceSettings settings;
    QStringList log;
    // Declared after the log it refers to, as members are built in order of declaration.
    FakeControls controls{log};
};

// The fourteen commands of the controls' initial values, in wire order.
const QStringList allCommands{"AT$D2=1",    "AT$D3=1",   "AT$D11=0311112222", "AT$D5=1", "AT$D6=1",
                              "AT$D8=4",    "AT$D7=1",   "AT$Z5=3",           "AT$Y0=0901", "AT$Y1=#",
                              "AT$Y2=0902", "AT$Z0=123/45", "AT$Z1=456",      "AT$Z2=#"};

// The DeviceSettings entries in wire order, and which control each is read from.
const QList<QStringList> readsOfCommand{
    {"Option1"}, {"Option2"}, {"Text2"},   {"Option3"}, {"Option4"}, {"Combo1"},  {"Option5"},
    {"Combo2"},  {"Text5_0"}, {"Text5_1"}, {"Text5_2"}, {"Text3_0", "Text4_0"}, {"Text3_1", "Text4_1"}, {"Text3_2", "Text4_2"},
};

// A DeviceSettings whose entries of this screen hold values no control gives.
settings::DeviceSettings formerEntries(float romVersion)
{
    settings::DeviceSettings s;
    s.romVersion = romVersion;
    for (const NumberReg reg : {NumberReg::PowerFailureRinging, NumberReg::PreferredPort, NumberReg::ThreePartyCalling,
                                NumberReg::TransferDuringCall, NumberReg::SpeakerSwitchTimer, NumberReg::CallForwarding,
                                NumberReg::ForwardingAnnouncement})
        s.number(NumberKey{reg}) = 7;
    s.text(TextKey{TextReg::SubscriberNumber}) = QStringLiteral("999");
    for (int row = 0; row < 3; ++row) {
        s.text(TextKey{TextReg::ForwardingDestination, row}) = QStringLiteral("888");
        // The middle part of the key is the port for the speed dial entries; these rows are shared
        // by both ports and use 0.
        s.address(AddressKey{AddressReg::ForwardingSource, 0, row}) = {QStringLiteral("777"), QStringLiteral("6")};
    }
    return s;
}

} // namespace

class TestTelCommonWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachControlIsReadJustBeforeItsCommand_data();
    void eachControlIsReadJustBeforeItsCommand();
    void failureStopsTheSequence_data();
    void failureStopsTheSequence();
    void controlsShowingNoValueKeepTheirEntries();
    void textsGoWithoutSurroundingBlanks();
};

void TestTelCommonWrite::eachControlIsReadJustBeforeItsCommand_data()
{
    QTest::addColumn<float>("romVersion");
    QTest::addColumn<int>("commandCount");
    QTest::newRow("ROM 1.00: the first two only") << 1.0f << 2;
    QTest::newRow("ROM 1.09") << 1.09f << 2;
    // The lowest version that gets all fourteen; 1.09 above is the nearest one that gets two.
    QTest::newRow("ROM 1.10: all fourteen") << 1.10f << 14;
    QTest::newRow("ROM 1.60") << 1.60f << 14;
}

void TestTelCommonWrite::eachControlIsReadJustBeforeItsCommand()
{
    QFETCH(float, romVersion);
    QFETCH(int, commandCount);
    Rig rig(romVersion);
    rig.settings = formerEntries(romVersion);
    const settings::DeviceSettings before = rig.settings;

    QVERIFY(screens::WriteTelCommonSettings(rig.link.fixture.exchange, rig.settings, rig.controls));

    QStringList expected;
    for (int i = 0; i < commandCount; ++i) {
        // The source address rows take two reads: index 11 expects Text3_0, then Text4_0, then
        // AT$Z0=123/45.
        for (const QString& control : readsOfCommand[i])
            expected << QStringLiteral("read ") + control;
        expected << QStringLiteral("send ") + allCommands[i];
    }
    // The whole log is compared, so below ROM 1.10 the other controls must not even be read.
    QCOMPARE(rig.log, expected);

    // The entries hold what was sent; below ROM 1.10 the rest are untouched.
    settings::DeviceSettings sentValues = formerEntries(romVersion);
    sentValues.number(NumberKey{NumberReg::PowerFailureRinging}) = 1;
    sentValues.number(NumberKey{NumberReg::PreferredPort}) = 1;
    if (commandCount == 14) {
        for (const NumberReg reg : {NumberReg::ThreePartyCalling, NumberReg::TransferDuringCall, NumberReg::CallForwarding})
            sentValues.number(NumberKey{reg}) = 1;
        sentValues.number(NumberKey{NumberReg::SpeakerSwitchTimer}) = 4;
        sentValues.number(NumberKey{NumberReg::ForwardingAnnouncement}) = 3;
        sentValues.text(TextKey{TextReg::SubscriberNumber}) = rig.controls.subscriber;
        for (int row = 0; row < 3; ++row) {
            sentValues.text(TextKey{TextReg::ForwardingDestination, row}) = rig.controls.destination[row];
            sentValues.address(AddressKey{AddressReg::ForwardingSource, 0, row}) = {rig.controls.source[row],
                                                                                    rig.controls.sourceSub[row]};
        }
    }
    QCOMPARE(rig.settings, sentValues);
    // Makes sure that the former values really differ; otherwise the comparison above would also
    // pass if nothing had been stored.
    QVERIFY(before != sentValues);
}

void TestTelCommonWrite::failureStopsTheSequence_data()
{
    // Counted from 1 in wire order, from the first command to the last, with number, text and
    // address settings among them.
    QTest::addColumn<int>("failAt");
    QTest::newRow("$D2") << 1;
    QTest::newRow("$D6") << 5;
    QTest::newRow("$Z5") << 8;
    QTest::newRow("$Y1") << 10;
    QTest::newRow("$Z2") << 14;
}

void TestTelCommonWrite::failureStopsTheSequence()
{
    QFETCH(int, failAt);
    Rig rig(1.5f);
    rig.link.failAt = failAt;
    rig.settings = formerEntries(1.5f);

    QVERIFY(!screens::WriteTelCommonSettings(rig.link.fixture.exchange, rig.settings, rig.controls));
    // The refused command is the last one sent: with failAt 5 the list ends with AT$D6=1.
    QCOMPARE(rig.link.sent, allCommands.mid(0, failAt));

    // The entries up to the failed command hold the controls' values, the later ones theirs.
    Rig complete(1.5f);
    complete.settings = formerEntries(1.5f);
    QVERIFY(screens::WriteTelCommonSettings(complete.link.fixture.exchange, complete.settings, complete.controls));
    const settings::DeviceSettings former = formerEntries(1.5f);
    // Same order as allCommands, so that index i names the entry behind command i + 1.
    const QList<settings::SettingKey> wireOrder{
        NumberKey{NumberReg::PowerFailureRinging}, NumberKey{NumberReg::PreferredPort}, TextKey{TextReg::SubscriberNumber},
        NumberKey{NumberReg::ThreePartyCalling},   NumberKey{NumberReg::TransferDuringCall},
        NumberKey{NumberReg::SpeakerSwitchTimer},  NumberKey{NumberReg::CallForwarding},
        NumberKey{NumberReg::ForwardingAnnouncement}, TextKey{TextReg::ForwardingDestination, 0},
        TextKey{TextReg::ForwardingDestination, 1}, TextKey{TextReg::ForwardingDestination, 2},
        AddressKey{AddressReg::ForwardingSource, 0, 0}, AddressKey{AddressReg::ForwardingSource, 0, 1},
        AddressKey{AddressReg::ForwardingSource, 0, 2}};
    for (int i = 0; i < wireOrder.size(); ++i) {
        // The failed command's entry already holds the new value, as it is stored before sending:
        // with failAt 5, indexes 0 to 4 are new and 5 to 13 are former.
        const settings::DeviceSettings& expected = i < failAt ? complete.settings : former;
        // entryValue reads a number, a text or an address through one kind of key, which lets a
        // single loop cover all fourteen.
        QCOMPARE(settings::entryValue(rig.settings, wireOrder[i]), settings::entryValue(expected, wireOrder[i]));
    }
}

void TestTelCommonWrite::controlsShowingNoValueKeepTheirEntries()
{
    Rig rig(1.10f);
    rig.settings = formerEntries(1.10f);
    // Leaves all five groups without a checked button; the timer follows.
    rig.controls.selected.fill(std::nullopt);
    rig.controls.seconds = std::nullopt;

    QVERIFY(screens::WriteTelCommonSettings(rig.link.fixture.exchange, rig.settings, rig.controls));
    const QStringList sent = rig.link.sent;
    // The indexes of the five options and the timer. Their commands are still sent, with the
    // entry's own 7: AT$D8=4 loses its last character and becomes AT$D8=7. This works because each
    // of these values has one digit.
    for (const int i : {0, 1, 3, 4, 5, 6})
        QCOMPARE(sent[i], allCommands[i].chopped(1) + u'7');
    for (const NumberReg reg : {NumberReg::PowerFailureRinging, NumberReg::PreferredPort, NumberReg::SpeakerSwitchTimer})
        QCOMPARE(rig.settings.number(NumberKey{reg}), 7);
}

void TestTelCommonWrite::textsGoWithoutSurroundingBlanks()
{
    Rig rig(1.10f);
    rig.controls.subscriber = QStringLiteral("  0311 ");
    // Blanks alone count as an empty text and must give #, just like the empty string beside them.
    rig.controls.destination = {QStringLiteral(" 1 "), QStringLiteral("   "), QString()};
    rig.controls.source = {QStringLiteral(" 2"), QStringLiteral(" "), QStringLiteral("3 ")};
    rig.controls.sourceSub = {QStringLiteral("4 "), QStringLiteral(" "), QString()};

    QVERIFY(screens::WriteTelCommonSettings(rig.link.fixture.exchange, rig.settings, rig.controls));
    // Picks $D11 at index 2 and the six text and address commands from index 8 on; the number
    // settings in between are not of interest here.
    QCOMPARE(rig.link.sent.mid(2, 1) + rig.link.sent.mid(8),
             (QStringList{"AT$D11=0311", "AT$Y0=1", "AT$Y1=#", "AT$Y2=#", "AT$Z0=2/4", "AT$Z1=#", "AT$Z2=3"}));
    // The entry holds the trimmed text as well, so the settings agree with what the adapter was
    // sent.
    QCOMPARE(rig.settings.text(TextKey{TextReg::SubscriberNumber}), QStringLiteral("0311"));
    // A row of blanks in both boxes is stored as an empty pair.
    QCOMPARE(rig.settings.address(AddressKey{AddressReg::ForwardingSource, 0, 1}), settings::AddressPair{});
}

RAVONEL_TEST_GUILESS_MAIN(TestTelCommonWrite)
#include "tst_tel_common_write.moc"

/*
 * Checks how registers are turned into write commands, which ROM versions have them and which
 * values they take, and how RunWriteSteps works through a list of steps. The table cases call the
 * catalogue's functions directly. The runner cases build a Rig, whose settings the steps store
 * into and whose link records the commands sent, so that the order of storing and sending can be
 * compared. Its failAt has to be set before the steps run.
 */
#include "answering_link.h"
#include "settings/register_catalogue.h"
#include "settings/register_writer.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using namespace ravonel::settings;

// Test data columns keep their cells as QVariant, so both types must be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(ravonel::settings::SettingKey)
Q_DECLARE_METATYPE(ravonel::settings::RegisterValue)

namespace {

// The name must be one that keyForRegister knows, because the optional is dereferenced without a
// test.
SettingKey key(const char* name)
{
    return *keyForRegister(QString::fromLatin1(name));
}

RegisterValue address(const char* address, const char* subaddress)
{
    return AddressPair{QString::fromLatin1(address), QString::fromLatin1(subaddress)};
}

// An adapter that answers OK to every command, or ERROR to the failAt-th (from 1).
struct Rig : test::AnsweringLink {
    // The runner looks at this version to decide which registers to skip. With 1.6 the steps for
    // $D5 and $D11 run; other cases pass 1.5 or 1.09 to have some left out.
    explicit Rig(float romVersion = 1.6f) { settings.romVersion = romVersion; }
    DeviceSettings settings;
};

// The value is captured by copy, so the step does not depend on the argument's lifetime and gives
// the same value each time it is run.
WriteStep constant(const char* name, RegisterValue value, WriteAction action = WriteAction::StoreAndSend)
{
    return {key(name), [value] { return std::optional<RegisterValue>(value); }, action};
}

} // namespace

class TestRegisterCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeCommands_data();
    void writeCommands();
    void gatesAndLimits_data();
    void gatesAndLimits();
    void runnerStoresEachEntryJustBeforeItsCommand();
    void runnerStopsAtTheFirstFailure();
    void runnerSkipsRegistersTheRomLacks();
    void runnerKeepsAnEntryTheScreenShowsNoValueFor();
    void storeOnlyAndSendOnlySteps();
};

void TestRegisterCatalogue::writeCommands_data()
{
    QTest::addColumn<SettingKey>("reg");
    QTest::addColumn<RegisterValue>("value");
    QTest::addColumn<QString>("command");
    // clang-format off
    QTest::newRow("with equals")      << key("&H1")    << RegisterValue(qint16(0))  << "AT&H1=0";
    QTest::newRow("two digits")       << key("$N9")    << RegisterValue(qint16(10)) << "AT$N9=10";
    // Registers such as &D, \T1/2* and C0 take their value directly after the name, without an
    // equals sign. C0 with value 2 thus gives ATC02, where the 0 belongs to the name.
    QTest::newRow("direct")           << key("&D")     << RegisterValue(qint16(2))  << "AT&D2";
    QTest::newRow("call waiting")     << key("\\T1/2*") << RegisterValue(qint16(1)) << "AT\\T1/2*1";
    QTest::newRow("call acceptance")  << key("\\T2/1*") << RegisterValue(qint16(0)) << "AT\\T2/1*0";
    QTest::newRow("caller number")    << key("C0")     << RegisterValue(qint16(2))  << "ATC02";
    QTest::newRow("port letter")      << key("$B22")   << RegisterValue(qint16(5))  << "AT$B22=5";
    QTest::newRow("data port letter") << key("$N21")   << RegisterValue(qint16(3))  << "AT$N21=3";
    QTest::newRow("text")             << key("$E1")    << RegisterValue(QStringLiteral("0312345678")) << "AT$E1=0312345678";
    // An empty text is sent as #, so that the command does not end in a bare equals sign.
    QTest::newRow("empty text")       << key("$D11")   << RegisterValue(QString())  << "AT$D11=#";
    QTest::newRow("destination")      << key("$Y2")    << RegisterValue(QString())  << "AT$Y2=#";
    QTest::newRow("own address")      << key("#ZA")    << address("123", "")        << "AT#ZA123";
    QTest::newRow("own address, sub") << key("#ZB")    << address("123", "45")      << "AT#ZB123/45";
    QTest::newRow("own address empty")<< key("#Z")     << address("", "")           << "AT#Z#";
    // Only a pair with both halves empty becomes #. With just the address empty, the slash stays
    // in front of the subaddress.
    QTest::newRow("subaddress only")  << key("#Z")     << address("", "45")         << "AT#Z/45";
    QTest::newRow("speed dial")       << key("&Z105")  << address("123", "45")      << "AT&Z105=123/45";
    QTest::newRow("speed dial empty") << key("&Z212")  << address("", "")           << "AT&Z212=#";
    QTest::newRow("speed dial row 19")<< key("&Z119")  << address("99", "")         << "AT&Z119=99";
    QTest::newRow("forwarding row")   << key("$Z1")    << address("123", "")        << "AT$Z1=123";
    QTest::newRow("announcement")     << key("$Z5")    << RegisterValue(qint16(4))  << "AT$Z5=4";
    // clang-format on
}

void TestRegisterCatalogue::writeCommands()
{
    QFETCH(SettingKey, reg);
    QFETCH(RegisterValue, value);
    // The command is built in two ways that must agree: here from a value passed in, and below
    // from the record after storeEntry has put the same value there.
    QTEST(writeCommand(reg, value), "command");
    DeviceSettings settings;
    storeEntry(settings, reg, value);
    QVERIFY(entryValue(settings, reg) == value);
    QTEST(writeCommand(reg, settings), "command");
}

void TestRegisterCatalogue::gatesAndLimits_data()
{
    QTest::addColumn<QString>("reg");
    QTest::addColumn<float>("rom");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QList<int>>("refused");
    QTest::newRow("$A1") << "$A1" << 1.0f << true << 0 << 2 << QList<int>{-1, 3};
    QTest::newRow("call waiting on 1.00") << "\\T1/2*" << 1.0f << true << 0 << 1 << QList<int>{2};
    QTest::newRow("call waiting on 1.10") << "\\T1/2*" << 1.1f << true << 0 << 2 << QList<int>{3};
    // The limits are not always a full range: &D runs from 0 to 2 but must refuse the 1 in
    // between, so comparing with min and max alone is not enough.
    QTest::newRow("&D has no 1") << "&D" << 1.0f << true << 0 << 2 << QList<int>{1, 3};
    QTest::newRow("$M4 in tens") << "$M4" << 1.1f << true << 10 << 60 << QList<int>{0, 15, 70};
    // Limits can be asked for even where the ROM lacks the register. On 1.09 the gate says no, yet
    // $M4 still reports 10 to 60.
    QTest::newRow("$M4 on 1.09") << "$M4" << 1.09f << false << 10 << 60 << QList<int>{};
    QTest::newRow("$D8") << "$D8" << 1.1f << true << 2 << 9 << QList<int>{1, 10};
    QTest::newRow("$A21 on 1.50") << "$A21" << 1.5f << true << 1 << 2 << QList<int>{0, 3};
    QTest::newRow("$A21 on 1.60") << "$A21" << 1.6f << true << 1 << 3 << QList<int>{0, 4};
    QTest::newRow("$N22 on 1.50") << "$N22" << 1.5f << true << 0 << 3 << QList<int>{4};
    QTest::newRow("$N22 on 1.60") << "$N22" << 1.6f << true << 0 << 7 << QList<int>{8};
    QTest::newRow("$E0 on 1.49") << "$E0" << 1.49f << false << 0 << 1 << QList<int>{};
}

void TestRegisterCatalogue::gatesAndLimits()
{
    QFETCH(QString, reg);
    QFETCH(float, rom);
    // std::get throws for another kind of key, so the table may hold number registers only.
    const auto k = std::get<NumberKey>(*keyForRegister(reg));
    QTEST(romAtLeast(rom, gateOf(k)), "exists");
    const ValueLimits limits = limitsOf(k, rom);
    QTEST(limits.min, "min");
    QTEST(limits.max, "max");
    // Both ends must be accepted themselves, also for registers whose values go in steps.
    QVERIFY(limits.contains(limits.min) && limits.contains(limits.max));
    QFETCH(QList<int>, refused);
    for (const int value : refused)
        QVERIFY2(!limits.contains(value), qPrintable(QString::number(value)));
}

void TestRegisterCatalogue::runnerStoresEachEntryJustBeforeItsCommand()
{
    Rig rig;
    QStringList seen;
    // Each step sees the entries of the steps before it already stored.
    auto step = [&](const char* name, qint16 value) {
        // The value function notes what it sees at the moment the runner asks for the value: the
        // stored $A1 and the number of commands sent so far. The rig and the list are captured by
        // reference and must outlive the step, while name and value are copied.
        return WriteStep{key(name), [&, name, value] {
                             seen << QStringLiteral("%1 %2 sent=%3")
                                         .arg(QLatin1String(name))
                                         .arg(rig.settings.number(std::get<NumberKey>(key("$A1"))))
                                         .arg(rig.sent.size());
                             return std::optional<RegisterValue>(value);
                         }};
    };
    QVERIFY(RunWriteSteps(rig.fixture.exchange, rig.settings, {step("$A1", 2), step("$A3", 1)}));
    // The first step still sees $A1 at 0 with nothing sent. The second sees the 2 already stored
    // and one command sent, so values are fetched one step at a time and not all in advance.
    QCOMPARE(seen, (QStringList{"$A1 0 sent=0", "$A3 2 sent=1"}));
    QCOMPARE(rig.sent, (QStringList{"AT$A1=2", "AT$A3=1"}));
    QCOMPARE(rig.settings.number(std::get<NumberKey>(key("$A3"))), 1);
}

void TestRegisterCatalogue::runnerStopsAtTheFirstFailure()
{
    Rig rig;
    rig.failAt = 2;
    WriteFailure failure;
    QVERIFY(!RunWriteSteps(rig.fixture.exchange, rig.settings,
                           {constant("$D2", qint16(1)), constant("$D11", QStringLiteral("0312")),
                            constant("$D5", qint16(1))},
                           &failure));
    QCOMPARE(rig.sent, (QStringList{"AT$D2=1", "AT$D11=0312"}));
    // Commands are counted from 1, so the failing $D11 is number 2.
    QCOMPARE(failure.command, 2);
    QCOMPARE(failure.reg, QStringLiteral("$D11"));
    QCOMPARE(failure.line, QStringLiteral("AT$D11=0312"));
    // The failed step's entry holds the new value; the later one its old value.
    QCOMPARE(rig.settings.text(TextKey{TextReg::SubscriberNumber}), QStringLiteral("0312"));
    // $D5 was never reached and keeps the 0 of a fresh record.
    QCOMPARE(rig.settings.number(NumberKey{NumberReg::ThreePartyCalling}), 0);
}

void TestRegisterCatalogue::runnerSkipsRegistersTheRomLacks()
{
    Rig rig(1.5f);
    QVERIFY(RunWriteSteps(rig.fixture.exchange, rig.settings,
                          {constant("$D5", qint16(1)), constant("$E1", QString()), constant("$E3", QStringLiteral("9")),
                           constant("$N5", qint16(1))}));
    // $E3 is missing on 1.5 and its step is passed over without ending the run, so $N5 after it is
    // still sent. The skipped value must not reach the record either.
    QCOMPARE(rig.sent, (QStringList{"AT$D5=1", "AT$E1=#", "AT$N5=1"}));
    QVERIFY(rig.settings.text(TextKey{TextReg::INumberText, 3}).isEmpty());

    Rig old(1.09f);
    QVERIFY(RunWriteSteps(old.fixture.exchange, old.settings, {constant("$D2", qint16(1)), constant("$D5", qint16(1))}));
    QCOMPARE(old.sent, (QStringList{"AT$D2=1"}));
    QCOMPARE(old.settings.number(NumberKey{NumberReg::ThreePartyCalling}), 0);
}

void TestRegisterCatalogue::runnerKeepsAnEntryTheScreenShowsNoValueFor()
{
    Rig rig;
    // 7 lies outside the 0 to 2 that $A1 takes, so a 7 in the command can only have come from the
    // record.
    rig.settings.number(NumberKey{NumberReg::CommunicationClass, 1}) = 7;
    QVERIFY(RunWriteSteps(rig.fixture.exchange, rig.settings,
                          {{key("$A1"), [] { return std::optional<RegisterValue>(); }}}));
    QCOMPARE(rig.sent, (QStringList{"AT$A1=7"}));
    QCOMPARE(rig.settings.number(NumberKey{NumberReg::CommunicationClass, 1}), 7);
}

void TestRegisterCatalogue::storeOnlyAndSendOnlySteps()
{
    // Store all three first, then send in another order; a failure on the
    // first command leaves the others stored but unsent.
    Rig rig;
    rig.failAt = 1;
    // The SendOnly steps have no value function; their commands are built from what the StoreOnly
    // steps put in the record. These must therefore come first.
    const std::vector<WriteStep> steps{
        constant("C1", qint16(1), WriteAction::StoreOnly), constant("C2", qint16(0), WriteAction::StoreOnly),
        constant("C0", qint16(2), WriteAction::StoreOnly), {key("C0"), {}, WriteAction::SendOnly},
        {key("C1"), {}, WriteAction::SendOnly},            {key("C2"), {}, WriteAction::SendOnly}};
    QVERIFY(!RunWriteSteps(rig.fixture.exchange, rig.settings, steps));
    QCOMPARE(rig.sent, (QStringList{"ATC02"}));
    // C1 was stored although its command was never sent, because the failure came only at the
    // first send.
    QCOMPARE(rig.settings.number(NumberKey{NumberReg::CallerNotification, 1}), 1);

    Rig ok;
    QVERIFY(RunWriteSteps(ok.fixture.exchange, ok.settings, steps));
    // The commands follow the order of the SendOnly steps, C0, C1, C2, and not the order of
    // storing. ATC11 is C1 with value 1, and ATC20 is C2 with value 0.
    QCOMPARE(ok.sent, (QStringList{"ATC02", "ATC11", "ATC20"}));
}

RAVONEL_TEST_GUILESS_MAIN(TestRegisterCatalogue)
#include "tst_register_catalogue.moc"

// The adapter's register model: value rules, ROM gates, restoring the
// factory values, and the non-volatile memory.
#include "adapter_session.h"
#include "emulator/register_table.h"
#include "emulator/register_value.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel::emulator;
using namespace ravonel::emulator::test;

// The value rules are tested directly on acceptWrittenValue; the other tests drive a whole adapter
// over the line, or try to start one. Restarts are played by a second adapter on the same state
// file.
class TestEmulatorModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writtenValues_data();
    void writtenValues();
    void romGates_data();
    void romGates();
    void dataPortListingFollowsRom();
    void valuesGivenAtStartPassTheRomGate();
    void factoryResetKeepsListedData_data();
    void factoryResetKeepsListedData();
    void factoryResetSwitchesModes_data();
    void factoryResetSwitchesModes();
    void storedSettingsSurviveARestart();
    void unreadableStateFileStopsTheStart_data();
    void unreadableStateFileStopsTheStart();
    void incompleteFirmwareAnswersOnlyBootCommands_data();
    void incompleteFirmwareAnswersOnlyBootCommands();
};

// The ROM version is a whole number here: 160 stands for 1.60 and 109 for 1.09.
void TestEmulatorModel::writtenValues_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("rom");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("stored");

    // Refused rows leave stored at its default, which writtenValues does not look at.
    auto row = [](const char* name, const char* key, const char* written, int rom, bool accepted,
                  const char* stored = "") {
        QTest::newRow(name) << QByteArray(key) << QByteArray(written) << rom << accepted << QByteArray(stored);
    };
    // The limits 2 and 9 are both included; the values next to them, 1 and 10, are refused.
    row("lowest", "$D8", "2", 160, true, "2");
    row("highest", "$D8", "9", 160, true, "9");
    row("below", "$D8", "1", 160, false);
    row("above", "$D8", "10", 160, false);
    // A number must be written in its plain form: 05, +5 and a 5 after a blank are refused,
    // although 5 itself lies in the range.
    row("leading zero", "$N9", "05", 160, false);
    row("zero", "$N9", "0", 160, true, "0");
    row("sign", "$N9", "+5", 160, false);
    row("blank", "$N9", " 5", 160, false);
    row("empty number", "$N9", "", 160, false);
    row("hash for a number", "$N9", "#", 160, false);
    row("step lowest", "$M6", "60", 160, true, "60");
    row("step highest", "$M6", "90", 160, true, "90");
    // Lying between two accepted values is not enough: 65 is refused, while 60 and 90 are taken.
    row("off the step", "$M6", "65", 160, false);
    row("below the steps", "$M7", "0", 160, false);
    // The accepted values need not be consecutive: 0 and 2 are valid, and the 1 between them is
    // not.
    row("er signal 0", "&D", "0", 160, true, "0");
    row("er signal 1", "&D", "1", 160, false);
    row("er signal 2", "&D", "2", 160, true, "2");
    // The ROM can limit single values of a register that is itself present: at 1.50 the value 2 is
    // taken and 3 is not.
    row("outgoing number 3 from 1.60", "$A21", "3", 160, true, "3");
    row("outgoing number 3 before 1.60", "$A21", "3", 150, false);
    row("outgoing number 2 before 1.60", "$A21", "2", 150, true, "2");
    row("outgoing number 0", "$N21", "0", 160, false);
    // Here the value is a set of bits and the gate applies to one of them. Before 1.60, 3 (bits 0
    // and 1) passes but 5 (bits 0 and 2) does not.
    row("bit 2 from 1.60", "$B22", "4", 160, true, "4");
    row("bit 2 before 1.60", "$B22", "5", 150, false);
    row("bits 0 and 1 before 1.60", "$B22", "3", 150, true, "3");
    row("bit 3", "$N22", "8", 160, false);
    row("line call waiting from 1.10", "\\T1/2*", "2", 110, true, "2");
    // 109 is the last version before the gate, so this row and the one above it pin the limit from
    // both sides.
    row("line call waiting before 1.10", "\\T2/2*", "2", 109, false);
    row("simulated call waiting before 1.10", "\\T2/2*", "1", 100, true, "1");
    // Text is kept digit for digit, so the leading zero survives, unlike in a number, where it is
    // refused.
    row("text", "$E1", "0312340001", 160, true, "0312340001");
    // The longest text depends on the register: 20 digits for $D11, 32 for $Y0.
    row("text of 20 digits", "$D11", "12345678901234567890", 160, true, "12345678901234567890");
    row("text of 21 digits", "$D11", "123456789012345678901", 160, false);
    row("destination of 32 digits", "$Y0", "12345678901234567890123456789012", 160, true,
        "12345678901234567890123456789012");
    row("destination of 33 digits", "$Y0", "123456789012345678901234567890123", 160, false);
    // A lone hash is how an empty text is written; sending nothing at all is refused. The accepted
    // value is then empty, which differs from no value.
    row("empty text", "$E2", "#", 160, true, "");
    row("text without hash", "$E2", "", 160, false);
    row("text with a letter", "$E2", "12A4", 160, false);
    row("address", "&Z100", "123", 160, true, "123");
    row("address and subaddress", "&Z100", "123/45", 160, true, "123/45");
    // The address may be missing when a subaddress follows, but a slash with nothing after it is
    // refused.
    row("subaddress alone", "#Z", "/45", 160, true, "/45");
    row("empty subaddress after slash", "#Z", "123/", 160, false);
    row("two slashes", "#ZA", "1/2/3", 160, false);
    row("empty pair", "$Z0", "#", 160, true, "");
    // The two parts have separate limits: 32 digits before the slash and 19 after it. The next two
    // rows exceed each by one digit.
    row("longest pair", "#ZB", "12345678901234567890123456789012/1234567890123456789", 160, true,
        "12345678901234567890123456789012/1234567890123456789");
    row("address of 33 digits", "#ZB", "123456789012345678901234567890123", 160, false);
    row("subaddress of 20 digits", "#ZB", "1/12345678901234567890", 160, false);
    // The hash means empty only when it stands alone.
    row("hash inside a pair", "#ZB", "12#", 160, false);
}

void TestEmulatorModel::writtenValues()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, written);
    QFETCH(int, rom);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, stored);

    const RegisterSpec* reg = findRegister(key);
    // The pointer is dereferenced below, so a key missing from the table has to stop the row here.
    QVERIFY(reg);
    const std::optional<QByteArray> value = acceptWrittenValue(*reg, written, rom);
    // Compared before the value is touched: if an accepted row yields nothing, the test ends here
    // and does not read an empty optional.
    QCOMPARE(value.has_value(), accepted);
    if (accepted)
        QCOMPARE(*value, stored);
}

// The version comes from the ROM text here, so these rows cover reading that text as well as the
// gates.
void TestEmulatorModel::romGates_data()
{
    QTest::addColumn<QByteArray>("romText");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("accepted");

    auto row = [](const char* name, const char* rom, const char* line, bool accepted) {
        QTest::newRow(name) << QByteArray(rom) << QByteArray(line) << accepted;
    };
    row("always there", "ROM Version V1.00", "AT$D2?", true);
    // With V1.09 the gate is tested directly below its limit.
    row("1.10 register before 1.10", "ROM Version V1.09", "AT$D5?", false);
    row("1.10 register at 1.10", "ROM Version V1.10", "AT$D5?", true);
    // V1.1 is read as 1.10, not as 1.01; otherwise this register would be refused.
    row("1.10 register at 1.1", "ROM Version V1.1", "AT$M1?", true);
    row("1.10 write before 1.10", "ROM Version V1.00", "AT$Z1=123", false);
    row("forwarding destination before 1.10", "ROM Version V1.00", "AT$Y0?", false);
    row("subscriber line number at 1.10", "ROM Version V1.10", "AT$D11?", true);
    row("1.50 register before 1.50", "ROM Version V1.40", "AT$E0?", false);
    row("1.50 register at 1.50", "ROM Version V1.50", "AT$N22?", true);
    // The gate covers writes as well as queries.
    row("1.50 write before 1.50", "ROM Version V1.40", "AT$A21=1", false);
    row("third i-number at 1.50", "ROM Version V1.50", "AT$E3?", false);
    row("third i-number at 1.60", "ROM Version V1.60", "AT$E3=#", true);
    // The register exists at 1.50, but its value 3 only from 1.60, so the refusal comes from the
    // value and not from the register.
    row("value 3 at 1.50", "ROM Version V1.50", "AT$N21=3", false);
    row("value 3 at 1.60", "ROM Version V1.60", "AT$N21=3", true);
    row("bit 2 at 1.50", "ROM Version V1.50", "AT$A22=4", false);
    row("line call waiting at 1.00", "ROM Version V1.00", "AT\\T1/2*2", false);
    row("line call waiting at 1.10", "ROM Version V1.10", "AT\\T1/2*2", true);
    // The V that begins VERSION must not be taken for the version mark; the number after the last
    // V decides.
    row("last V counts", "VERSION V2.00", "AT$E3?", true);
    // Without a version number a gated register is refused, as on a ROM that is too old.
    row("no version at all", "ROM", "AT$D5?", false);
}

void TestEmulatorModel::romGates()
{
    QFETCH(QByteArray, romText);
    QFETCH(QByteArray, line);
    QFETCH(bool, accepted);

    AdapterSession session(echolessConfig(romText));
    QVERIFY(session.ready());
    const QByteArray reply = session.ask(line);
    // Queries and writes differ in the text before the result code, so only the ending is
    // compared.
    QVERIFY2(reply.endsWith(accepted ? kOk : kError), reply.constData());
}

void TestEmulatorModel::dataPortListingFollowsRom()
{
    AdapterSession session(echolessConfig("ROM Version V1.40"));
    QVERIFY(session.ready());
    // The reply is compared whole, so a register the ROM does not have yet, such as $N22, would
    // show up as an extra line.
    QCOMPARE(session.ask("AT$N0"), "\r\nAT$N5 = 1\r\nAT$N6 = 1\r\nAT$N9 = 10\r\n" + kOk);
}

// An adapter may report a value its ROM would no longer accept in a write.
void TestEmulatorModel::valuesGivenAtStartPassTheRomGate()
{
    Config config = echolessConfig("ROM Version V1.00");
    config.registerValues.insert("\\T1/2*", "2");
    AdapterSession session(config);
    QVERIFY(session.ready());
    // The value 2 is reported although this ROM predates it; the write of the same 2 on the next
    // line is refused.
    QCOMPARE(session.ask("AT\\T1/2*?"), "\r\nAT\\T1/2* = 2\r\n" + kOk);
    QCOMPARE(session.ask("AT\\T1/2*2"), kError);
}

// The written values differ from the factory ones in the rows that revert, for example 9 against 5
// for $D8, so a reset that did nothing would be noticed. The rows marked as kept expect the
// written value back.
void TestEmulatorModel::factoryResetKeepsListedData_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("afterReset");

    auto row = [](const char* name, const char* write, const char* key, const char* afterReset) {
        QTest::newRow(name) << QByteArray(write) << QByteArray(key) << QByteArray(afterReset);
    };
    row("tel option", "AT$A1=0", "$A1", "1");
    // These commands take the value without an equals sign: the key is \T1/2* and the last 0 is
    // the value.
    row("call waiting", "AT\\T1/2*0", "\\T1/2*", "1");
    row("timer", "AT$D8=9", "$D8", "5");
    // The key is C0 and the second 0 is the value written.
    row("notification", "ATC00", "C0", "2");
    row("i-number use", "AT$E0=0", "$E0", "1");
    row("speed dial kept", "AT&Z105=999/1", "&Z105", "999/1");
    row("i-number telephone number kept", "AT$E2=77", "$E2", "77");
    row("own address kept", "AT#ZA5/6", "#ZA", "5/6");
    // The hash empties the pair, and the reset has to leave it empty: an empty value is kept like
    // any other.
    row("data port own address kept", "AT#Z#", "#Z", "");
    row("subscriber line number kept", "AT$D11=55", "$D11", "55");
    row("forwarding destination kept", "AT$Y1=88", "$Y1", "88");
    row("forwarding source kept", "AT$Z2=1/2", "$Z2", "1/2");
}

void TestEmulatorModel::factoryResetKeepsListedData()
{
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, afterReset);

    Config config = echolessConfig();
    // Given at the start so that the last check can show that the reset leaves the log alone.
    config.log = "01 TEL1 OUT\r\n";
    AdapterSession session(config);
    QVERIFY(session.ready());
    // The write must be accepted first, or a value that reverts would prove nothing about the
    // reset.
    QCOMPARE(session.ask(write), kOk);
    QCOMPARE(session.ask("AT&F"), kOk);
    QCOMPARE(session.adapter.registerValue(key), afterReset);
    QCOMPARE(session.ask("AT\\H0"), "\r\nAT\\H0 =\r\n01 TEL1 OUT\r\n" + kOk);
}

// An empty optional means that the reset leaves that mode as it is.
void TestEmulatorModel::factoryResetSwitchesModes_data()
{
    QTest::addColumn<bool>("echo");
    QTest::addColumn<CodeMode>("codes");
    QTest::addColumn<std::optional<bool>>("factoryEcho");
    QTest::addColumn<std::optional<CodeMode>>("factoryCodes");
    QTest::addColumn<QByteArray>("resetReply");
    QTest::addColumn<QByteArray>("nextReply");

    // The reset's own line is echoed as it arrives, in the old mode; its
    // result code is already in the new one.
    QTest::newRow("to no echo and digits")
        << true << CodeMode::Word << std::optional<bool>(false) << std::optional<CodeMode>(CodeMode::Digit)
        << QByteArray("AT&F\r0\r") << QByteArray("0\r");
    QTest::newRow("from digits to words, echo kept")
        << false << CodeMode::Digit << std::optional<bool>() << std::optional<CodeMode>(CodeMode::Word)
        << QByteArray("\r\nOK\r\n") << QByteArray("\r\nOK\r\n");
    // The reset line came in while echo was still off, so its reply is only the code; the next
    // line is the first to be echoed.
    QTest::newRow("echo switched on") << false << CodeMode::Word << std::optional<bool>(true)
                                      << std::optional<CodeMode>() << QByteArray("\r\nOK\r\n")
                                      << QByteArray("AT\r\r\nOK\r\n");
    QTest::newRow("modes kept") << true << CodeMode::Digit << std::optional<bool>() << std::optional<CodeMode>()
                                << QByteArray("AT&F\r0\r") << QByteArray("AT\r0\r");
}

void TestEmulatorModel::factoryResetSwitchesModes()
{
    QFETCH(bool, echo);
    QFETCH(CodeMode, codes);
    QFETCH(std::optional<bool>, factoryEcho);
    QFETCH(std::optional<CodeMode>, factoryCodes);
    QFETCH(QByteArray, resetReply);
    QFETCH(QByteArray, nextReply);

    // Not the echoless configuration: each row sets echo and codes itself.
    Config config;
    config.echo = echo;
    config.codes = codes;
    config.factoryEcho = factoryEcho;
    config.factoryCodes = factoryCodes;
    AdapterSession session(config);
    QVERIFY(session.ready());
    QCOMPARE(session.ask("AT&F"), resetReply);
    // A second command is needed to see the new echo mode, since the reset line was handled under
    // the old one.
    QCOMPARE(session.ask("AT"), nextReply);
}

void TestEmulatorModel::storedSettingsSurviveARestart()
{
    QTemporaryDir dir;
    Config config = echolessConfig();
    config.stateFile = dir.filePath("nv.json");
    {
        // The inner block ends the first adapter before the second one starts, as a restart would.
        AdapterSession session(config);
        QVERIFY(session.ready());
        QCOMPARE(session.ask("AT$A1=2"), kOk);
        QCOMPARE(session.ask("AT&Z105=77/8"), kOk);
        // Writes change the running values; this command puts them into the state file, with
        // everything set up to this point.
        QCOMPARE(session.ask("AT$S"), kOk);
        QCOMPARE(session.ask("AT$D8=9"), kOk); // after the store: lost at the restart
    }
    QVERIFY(QFile::exists(config.stateFile));
    AdapterSession restarted(config);
    QVERIFY(restarted.ready());
    QCOMPARE(restarted.ask("AT$A1?"), "\r\nAT$A1 = 2\r\n" + kOk);
    QCOMPARE(restarted.ask("AT&Z105?"), "\r\nAT&Z105 = 77/8\r\n" + kOk);
    // 5 is the factory value of $D8: the 9 was set after the store and never reached the file.
    QCOMPARE(restarted.ask("AT$D8?"), "\r\nAT$D8 = 5\r\n" + kOk);
}

// The first row breaks the syntax, the others the content: a key the table lacks, a value above
// the highest 9, and a 5 that would be in range but is a number and not a string.
void TestEmulatorModel::unreadableStateFileStopsTheStart_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{registers");
    QTest::newRow("unknown register") << QByteArray(R"({"registers": {"$Q9": "1"}})");
    QTest::newRow("value out of range") << QByteArray(R"({"registers": {"$D8": "12"}})");
    QTest::newRow("value not a string") << QByteArray(R"({"registers": {"$D8": 5}})");
}

void TestEmulatorModel::unreadableStateFileStopsTheStart()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    Config config;
    config.stateFile = dir.filePath("nv.json");
    QFile file(config.stateFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closed before the start, so the adapter finds the whole content on the disk.
    file.close();

    // Built without a session, because here the start itself has to fail.
    EmulatedAdapter adapter(config);
    QVERIFY(!adapter.start());
    // The message must name the file, so that the user can tell which one to mend.
    QVERIFY(adapter.errorString().contains(config.stateFile));
}

// Both ways of beginning with incomplete firmware must lead to the same behaviour.
void TestEmulatorModel::incompleteFirmwareAnswersOnlyBootCommands_data()
{
    QTest::addColumn<bool>("fromStateFile");
    QTest::newRow("state file") << true;
    QTest::newRow("configuration") << false;
}

void TestEmulatorModel::incompleteFirmwareAnswersOnlyBootCommands()
{
    QFETCH(bool, fromStateFile);
    QTemporaryDir dir;
    Config config = echolessConfig();
    if (fromStateFile) {
        config.stateFile = dir.filePath("nv.json");
        QFile file(config.stateFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The flag outweighs the stored text: the file names V1.60, yet ATI3 reports V0.00. The
        // empty register list is accepted too.
        file.write(R"({"registers": {}, "firmware": {"romText": "ROM Version V1.60", "incomplete": true}})");
    } else {
        config.firmwareIncomplete = true;
    }

    AdapterSession session(config);
    QVERIFY(session.ready());
    QCOMPARE(session.ask("ATI3"), "\r\nATI3 = ROM Version V0.00\r\n" + kOk);
    QCOMPARE(session.ask("ATI4"), "\r\nATI4 = Ravonel\r\n" + kOk);
    QCOMPARE(session.ask("AT"), kOk);
    // The register is known and would answer with complete firmware; it is the incomplete state
    // that refuses it, and the store command after it as well.
    QCOMPARE(session.ask("AT$D2?"), kError);
    QCOMPARE(session.ask("AT$S"), kError);
}

RAVONEL_TEST_GUILESS_MAIN(TestEmulatorModel)
#include "tst_emulator_model.moc"

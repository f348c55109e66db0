// ravonel-sim: its options, and the program serving on a terminal until it is stopped.
#include "emulator/sim_options.h"
#include "pty_client.h"

#include <QProcess>
#include <QTest>
#include "test_registry.h"

using namespace ravonel::emulator;
using namespace ravonel::emulator::test;

namespace {

// Puts a program name in front, because the parser is given a list laid out like a program's own
// arguments. Without it the first option would stand in the place of the name.
SimArguments parse(const QStringList& options)
{
    return parseSimArguments(QStringList{QStringLiteral("ravonel-sim")} + options);
}

// One configuration field as text, so that a table can name what an option sets.
QByteArray field(const Config& config, const QByteArray& name)
{
    // The names compared here are the ones used in the "field" column of options_data(); a new
    // option needs a branch here and a row there.
    if (name == "echo") return config.echo ? "on" : "off";
    if (name == "codes") return config.codes == CodeMode::Word ? "word" : "digit";
    // The optional has three states: without a value it reads "keep", otherwise the value inside
    // decides between "on" and "off". Testing the optional alone would report a stored false as
    // "on".
    if (name == "factoryEcho") return config.factoryEcho ? (*config.factoryEcho ? "on" : "off") : "keep";
    if (name == "factoryCodes")
        return config.factoryCodes ? (*config.factoryCodes == CodeMode::Word ? "word" : "digit") : "keep";
    if (name == "requiredBaud") return QByteArray::number(config.requiredBaud);
    if (name == "romText") return config.romText;
    if (name == "productName") return config.productName;
    if (name == "stateFile") return config.stateFile.toUtf8();
    if (name == "registerValues") {
        // Items are joined in the container's own order. The row that sets two registers expects
        // $A1 before &Z105, which is both the order given and the byte order of the keys.
        QByteArrayList items;
        for (auto it = config.registerValues.cbegin(); it != config.registerValues.cend(); ++it)
            items.append(it.key() + '=' + it.value());
        return items.join(',');
    }
    if (name == "lastCharges") return QByteArrayList(config.lastCharges.begin(), config.lastCharges.end()).join(',');
    if (name == "accumulatedCharges")
        return QByteArrayList(config.accumulatedCharges.begin(), config.accumulatedCharges.end()).join(',');
    if (name == "logFile") return config.logFile.toUtf8();
    // Enumerators are compared as numbers. The table converts them with the same cast, so a change
    // in their order does not break the test.
    if (name == "downloadAnswer") return QByteArray::number(int(config.downloadAnswer));
    if (name == "downloadResult") return QByteArray::number(int(config.downloadResult));
    if (name == "downloadGapMs") return QByteArray::number(config.downloadGapMs);
    if (name == "downloadWaitMs") return QByteArray::number(config.downloadWaitMs);
    if (name == "downloadImageFile") return config.downloadImageFile.toUtf8();
    if (name == "newRomText") return config.newRomText;
    if (name == "firmwareIncomplete") return config.firmwareIncomplete ? "yes" : "no";
    if (name == "interruptAfter") return QByteArray::number(config.interruptAfter);
    // Looks for one fixed command only, so a row for this field has to use AT$S; the three fields
    // below likewise have their own fixed keys. With any other command the field reads as empty.
    if (name == "errorOn") return config.errorOn.contains("AT$S") ? "AT$S" : "";
    if (name == "silentOn") return config.silentOn.contains("AT\\H0") ? "AT\\H0" : "";
    if (name == "rawBody") return config.rawBody.value("AT$D2?");
    if (name == "rawReply") return config.rawReply.value("ATI3");
    if (name == "errorAt") return QByteArray::number(config.errorAt);
    if (name == "hangupAfter") return QByteArray::number(config.hangupAfter);
    if (name == "pace") return config.pace ? "on" : "off";
    if (name == "paceReading") return config.paceReading ? "on" : "off";
    if (name == "traceFile") return config.traceFile.toUtf8();
    // A misspelt field name gives a text that no row expects, so it fails instead of passing as an
    // empty value.
    return "<unknown field>";
}

} // namespace

// The option tests call the parser inside this process. Only servesUntilTerminated() starts the
// real program, and it covers what the parser cannot show: the terminal, the served reply and the
// exit.
class TestEmulatorSim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void options_data();
    void options();
    void badOptions_data();
    void badOptions();
    void helpDocumentsEveryOption();
    void servesUntilTerminated_data();
    void servesUntilTerminated();
};

// Each row names one field to look at after parsing. Rows with an empty option list pin the
// defaults, which the other rows rely on for whatever they leave unset.
void TestEmulatorSim::options_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value");

    // The conversion to QByteArray is needed: Qt Test stores a bare const char* as a QString,
    // which would not match the column's type.
    auto row = [](const char* name, const QStringList& options, const char* field, const QByteArray& value) {
        QTest::newRow(name) << options << QByteArray(field) << value;
    };
    row("echo by default", {}, "echo", "on");
    row("echo off", {"--echo", "off"}, "echo", "off");
    row("digit codes", {"--codes", "digit"}, "codes", "digit");
    row("factory echo kept by default", {}, "factoryEcho", "keep");
    row("factory echo off", {"--factory-echo", "off"}, "factoryEcho", "off");
    // Checks the form with an equals sign; most rows pass the value as a separate argument.
    row("factory codes", {"--factory-codes=word"}, "factoryCodes", "word");
    // "any" is stored as 0. A literal 0 is refused, as badOptions_data() shows, so the word is the
    // way to ask for it.
    row("any speed", {"--baud", "any"}, "requiredBaud", "0");
    row("one speed", {"--baud", "57600"}, "requiredBaud", "57600");
    row("rom", {"--rom", "ROM Version V1.10"}, "romText", "ROM Version V1.10");
    row("product", {"--product", "TA 64"}, "productName", "TA 64");
    row("state", {"--state", "/tmp/nv.json"}, "stateFile", "/tmp/nv.json");
    // The option may be repeated and its values add up. The register name is turned to upper case,
    // so $a1 is stored under $A1.
    row("registers", {"--set", "$a1=2", "--set", "&Z105=123/45"}, "registerValues", "$A1=2,&Z105=123/45");
    // Port numbers count from 0: the first and third charges change and the middle one keeps its
    // default of 120. The text is stored as given, so 000120 keeps its leading zeros.
    row("last charges", {"--last-charge", "0=5", "--last-charge", "2=000120"}, "lastCharges", "5,120,000120");
    row("accumulated charge", {"--accumulated-charge", "1=7"}, "accumulatedCharges", "1250,7,60");
    row("log", {"--log", "log.bin"}, "logFile", "log.bin");
    row("download unanswered", {"--download-answer", "none"}, "downloadAnswer", QByteArray::number(int(FinalResult::None)));
    row("download fails", {"--download-result", "error"}, "downloadResult", QByteArray::number(int(FinalResult::Error)));
    row("download gap", {"--download-gap", "500"}, "downloadGapMs", "500");
    row("download waits for ever", {"--download-wait", "0"}, "downloadWaitMs", "0");
    row("image saved", {"--save-image", "img.bin"}, "downloadImageFile", "img.bin");
    row("new rom", {"--new-rom", "ROM Version V1.70"}, "newRomText", "ROM Version V1.70");
    row("firmware complete by default", {}, "firmwareIncomplete", "no");
    row("incomplete firmware", {"--incomplete-firmware"}, "firmwareIncomplete", "yes");
    row("interrupt", {"--interrupt-after", "1024"}, "interruptAfter", "1024");
    row("error on", {"--error-on", "AT$S"}, "errorOn", "AT$S");
    row("silent on", {"--silent-on", "AT\\H0"}, "silentOn", "AT\\H0");
    // The doubled backslashes put the characters \r and \x00 into the argument, and the parser has
    // to decode them. The first equals sign ends the command, the later one belongs to the body.
    // The length of 14 is given because of the NUL: 2 for CR LF, 9 for the text, 1 for the NUL and
    // 2 for CR LF.
    row("raw body with escapes", {"--raw-body", "AT$D2?=\\r\\nAT$D2 = 7\\x00\\r\\n"}, "rawBody",
        QByteArray("\r\nAT$D2 = 7\0\r\n", 14));
    row("raw reply", {"--raw-reply", "ATI3=4\\r"}, "rawReply", "4\r");
    row("error at", {"--error-at", "3"}, "errorAt", "3");
    row("hang-up", {"--hangup-after", "2"}, "hangupAfter", "2");
    row("pace", {"--pace"}, "pace", "on");
    row("pace reading", {"--pace-reading"}, "paceReading", "on");
    row("trace", {"--trace", "t.txt"}, "traceFile", "t.txt");
}

void TestEmulatorSim::options()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);

    const SimArguments arguments = parse(options);
    // Checked before the field, because after a refusal the default configuration could still
    // match the expected value.
    QCOMPARE(arguments.outcome, SimArguments::Outcome::Run);
    // The leading :: is required: QFETCH has declared a local variable named field, which hides
    // the function.
    QCOMPARE(::field(arguments.config, field), value);
}

// Each row breaks one rule, so a failure points at the check that let it through.
void TestEmulatorSim::badOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("unknown option") << QStringList{"--colour"};
    QTest::newRow("echo neither on nor off") << QStringList{"--echo", "yes"};
    QTest::newRow("speed not a number") << QStringList{"--baud", "fast"};
    QTest::newRow("speed zero") << QStringList{"--baud", "0"};
    QTest::newRow("missing value") << QStringList{"--rom"};
    QTest::newRow("register without value") << QStringList{"--set", "$A1"};
    // There are three charges, numbered 0 to 2, so 3 is the first number past the end.
    QTest::newRow("charge of port 3") << QStringList{"--last-charge", "3=10"};
    QTest::newRow("bad escape") << QStringList{"--raw-body", "AT$D2?=\\q"};
    QTest::newRow("negative count") << QStringList{"--error-at", "-1"};
    QTest::newRow("unknown download answer") << QStringList{"--download-answer", "maybe"};
    QTest::newRow("stray argument") << QStringList{"extra"};
}

void TestEmulatorSim::badOptions()
{
    QFETCH(QStringList, options);
    const SimArguments arguments = parse(options);
    QCOMPARE(arguments.outcome, SimArguments::Outcome::UsageError);
    // Asks only that some message is there, which leaves its wording free to change.
    QVERIFY(!arguments.text.isEmpty());
}

// The list of names is kept by hand, so a new option has to be added here before its help text is
// checked.
void TestEmulatorSim::helpDocumentsEveryOption()
{
    const SimArguments arguments = parse({"--help"});
    QCOMPARE(arguments.outcome, SimArguments::Outcome::Help);
    const QStringList names = {"echo", "codes", "factory-echo", "factory-codes", "baud", "rom", "product",
                               "state", "set", "last-charge", "accumulated-charge", "log", "download-answer",
                               "download-gap", "download-wait", "download-result", "save-image", "new-rom",
                               "incomplete-firmware", "interrupt-after", "error-on", "silent-on", "raw-body", "raw-reply", "error-at",
                               "hangup-after", "pace", "pace-reading", "trace", "help", "version"};
    // The space or line end after the name matters: without it, "--pace-reading" alone would
    // satisfy the search for "--pace".
    for (const QString& name : names)
        QVERIFY2(arguments.text.contains("--" + name + ' ') || arguments.text.contains("--" + name + '\n'),
                 qPrintable(name));
    QCOMPARE(parse({"--version"}).outcome, SimArguments::Outcome::Version);
}

// The expected bytes are written out for each mix of echo and codes. Echo puts the command and its
// CR in front. The word result is OK between two CR LF pairs, while the digit result is 0 and a
// single CR.
void TestEmulatorSim::servesUntilTerminated_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("reply");

    const QByteArray info = "\r\nATI3 = ROM Version V1.60\r\n";
    QTest::newRow("echo, word") << QStringList{} << "ATI3\r" + info + "\r\nOK\r\n";
    QTest::newRow("no echo, word") << QStringList{"--echo", "off"} << info + "\r\nOK\r\n";
    QTest::newRow("echo, digit") << QStringList{"--codes", "digit"} << "ATI3\r" + info + "0\r";
    QTest::newRow("no echo, digit") << QStringList{"--echo", "off", "--codes", "digit"} << info + "0\r";
}

// Goes through one life of the program: start, read the terminal's path from its output, exchange
// one command, ask it to stop, check how it ended.
void TestEmulatorSim::servesUntilTerminated()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, reply);

    // If a check below returns early, the destructor of QProcess kills the program, so a failed
    // row leaves no process running.
    QProcess sim;
    sim.start(QStringLiteral(RAVONEL_SIM_PATH), options);
    QVERIFY(sim.waitForStarted());
    // The path is known only once the program has printed it, so this wait must come before the
    // line is read and the terminal is opened.
    QVERIFY(sim.waitForReadyRead(5000));
    // readLine() keeps the line end, which would become part of the file name if it were not
    // trimmed.
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QVERIFY(path.startsWith("/dev/"));
    {
        // The inner scope ends the client's life before the program is told to stop.
        PtyClient client(path);
        QVERIFY(client.isOpen());
        QVERIFY(client.write("ATI3\r"));
        // The expected length says how much to read: 39 bytes for echo with words (5 + 28 + 6), 30
        // for digits without echo (28 + 2).
        QCOMPARE(client.readCount(reply.size(), 5000), reply);
    }
    // On Unix this sends SIGTERM, which a program can handle, unlike kill().
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    // A process that dies from the signal is reported as CrashExit, so this shows that the program
    // caught it and left by itself. The exit code has a meaning only after a normal exit.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
}

RAVONEL_TEST_GUILESS_MAIN(TestEmulatorSim)
#include "tst_emulator_sim.moc"

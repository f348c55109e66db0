// ravonelctl for scripts, as a user runs it against the emulated adapter:
// --json documents, diff's exit codes, apply --changed, and the progress
// line that shows on a terminal and nowhere else.
#include "emulator/emulated_adapter.h"
#include "expected_queries.h"
#include "pty_peer.h"
#include "ravonelctl_run.h"
#include "settings/read_plan.h"
#include "settings/read_settings.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

// QTest data columns hold values as meta types, so emulator::Config has to be declared as one
// before the first addColumn or QFETCH that names it. The macro specialises a Qt template, which
// is why it stands at global scope, outside the namespace below.
Q_DECLARE_METATYPE(ravonel::emulator::Config)

namespace {
using Registers = QMap<QByteArray, QByteArray>;

// The registers the tests below pin, in the form a query answers them.
Registers pinned()
{
    // &Z105 is one register with two parts, and a query answers them joined by a slash. The
    // settings file splits the same register into &Z105.address and &Z105.subaddress, and JSON
    // shows it as an object, so this one value exercises three notations.
    return {{"$A1", "1"}, {"$D3", "0"}, {"&Z105", "0312345678/45"}, {"$D11", "0311112222"}, {"$B22", "1"}};
}

emulator::Config configWith(const Registers& registers)
{
    // Just the register map is replaced; the ROM version, speed, echo and the rest keep the
    // emulator's defaults. Tests that need another adapter change the returned copy.
    emulator::Config config;
    config.registerValues = registers;
    return config;
}

// The command lines that write: all but identification and queries.
QByteArrayList writesAmong(const QByteArrayList& lines)
{
    // Works by exclusion: a line that is not recognised as harmless counts as a write. AT$B22=5 is
    // kept, AT$B22? is dropped, and a new kind of command sent by diff would make its test fail
    // instead of passing unnoticed.
    QByteArrayList writes;
    for (const QByteArray& line : lines) {
        if (line != "ATI3" && line != "ATI4" && !line.endsWith('?') && line != "AT$N0")
            writes << line;
    }
    return writes;
}

// Runs one command to its end and returns what it printed. The working folder is removed on
// return, so a test cannot look at files left there. errorFile sends standard error to a path
// instead, which progressOnATerminal uses to put a terminal there.
test::ChildRun ravonelctl(const emulator::EmulatedAdapter& adapter, const QStringList& args,
                          const QByteArray& input = {}, const QString& errorFile = {})
{
    QTemporaryDir dir;
    return test::runRavonelctl(test::onDevice(adapter.slavePath(), args),
                               {.workDir = dir.path(), .input = input, .errorFile = errorFile});
}

// Both members are present even when one is empty: a pair without a subaddress has "" there, not a
// missing key.
QJsonObject pair(const char* address, const char* subaddress)
{
    return {{"address", address}, {"subaddress", subaddress}};
}
} // namespace

// Each test function takes its rows from the slot of the same name ending in _data, and starts its
// own emulated adapter per row, so registers written by one row never reach the next.
class TestRavonelctlScripts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Standard output that takes nothing (a full disk): whatever the command
    // did, its report was lost, so it fails with 1 and says so once.
    void lostOutputFails_data()
    {
        // The rows mix commands that only report with ones that change the adapter, and add one
        // JSON report. reset carries --yes because standard input is no terminal here and the
        // question could not be answered.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("store") << QStringList{"store"};
        QTest::newRow("probe") << QStringList{"probe"};
        QTest::newRow("reset") << QStringList{"reset", "--yes"};
        QTest::newRow("apply") << QStringList{"apply", "-"};
        QTest::newRow("read") << QStringList{"read"};
        QTest::newRow("store --json") << QStringList{"store", "--json"};
    }
    void lostOutputFails()
    {
        QFETCH(QStringList, args);
        emulator::EmulatedAdapter adapter(configWith(pinned()));
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        // The shell takes the first argument after the script as $0, here the path of ravonelctl,
        // and the rest as "$@", so no argument needs quoting again. Because of exec the exit code
        // is that of ravonelctl itself. Writes to /dev/full fail with "no space left on device".
        // The input is there for the apply row, the one that names "-".
        const test::ChildRun run = test::runChild(
            QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >/dev/full"),
                        QStringLiteral(RAVONELCTL_PATH)}
                + test::onDevice(adapter.slavePath(), args),
            {.workDir = dir.path(),
             .input = "$A1=2\n",
             .environment = test::ravonelctlClock() + QStringList{QStringLiteral("XDG_STATE_HOME=") + dir.filePath("state")}});
        QCOMPARE(run.exitCode, 1);
        // Counting to exactly 1 catches both a silent loss and a message repeated for every line
        // that could not be written.
        QCOMPARE(run.errText().count(QStringLiteral("ravonelctl: standard output could not be written")), 1);
    }

    // Each command's document parsed back: the keys given here compare
    // equal, and the document has exactly keyCount keys. A failed command
    // prints the command document with its error.
    void jsonDocuments_data()
    {
        QTest::addColumn<emulator::Config>("config");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QJsonObject>("expected");
        // A count of 0 marks a row whose command fails: jsonDocuments() then checks the error
        // document and skips the comparison with "expected". The exit code cannot serve as that
        // mark, since diff ends with 1 and still prints a regular document.
        QTest::addColumn<int>("keyCount"); // besides "format"

        // With digit codes and no echo the adapter's replies look different from the default ones,
        // and probe has to recognise them all the same. The row lists all six keys, so nothing in
        // this document goes unchecked.
        emulator::Config quiet;
        quiet.echo = false;
        quiet.codes = emulator::CodeMode::Digit;
        QTest::newRow("probe, digit codes without echo")
            << quiet << QStringList{"probe", "--json"} << QByteArray() << 0
            << QJsonObject{{"port", 1}, {"outcome", "answered"}, {"baud", 230400}, {"deviceState", 1},
                           {"echo", 0}, {"verbose", 0}}
            << 6;

        // The name holds raw bytes of the adapter's character set. B1 and DE become the half-width
        // katakana ｱ and ﾞ, 80 has no character and becomes U+FFFD, and the control character 01
        // must survive the JSON escaping.
        emulator::Config v150 = configWith(pinned());
        v150.romText = "ROM Version V1.50";
        v150.productName = "Ravonel \xb1\xde\x80\x01";
        // The identification's three keys and one for every entry a 1.50 read
        // fills (each address pair in one key).
        const int readKeys = 3 + int(settings::entriesInReadOrder(1.5f).size());
        // Seven keys are compared by value, the others through the count. $A1 comes as the number
        // 1, but $D11 stays a string: as a number 0311112222 would lose its leading zero.
        QTest::newRow("read, ROM 1.50")
            << v150 << QStringList{"read", "--json"} << QByteArray() << 0
            << QJsonObject{{"romText", "ROM Version V1.50"},
                           {"romVersion", 1.5},
                           {"productName", QStringLiteral("Ravonel ｱﾞ\uFFFD\u0001")},
                           {"$A1", 1},
                           {"$B22", 1},
                           {"&Z105", pair("0312345678", "45")},
                           {"$D11", "0311112222"}}
            << readKeys;

        // The error is set on a query within the read, so the adapter is found and identified
        // first and the command fails halfway. No partial listing may appear as if it were a
        // result.
        emulator::Config readFails;
        readFails.errorOn.insert("AT$M1?");
        QTest::newRow("read fails: the error document") << readFails << QStringList{"read", "--json"} << QByteArray() << 1
                                                 << QJsonObject() << 0;

        // Leading zeros go when a text becomes a number: "000120" gives 120. The total adds the
        // accumulated charges alone, 0 + 120 + 2345678 = 2345798; the last charges 30 and 120 are
        // not in it. The seven keys are three last charges, three accumulated ones and the total.
        emulator::Config charges;
        charges.lastCharges = {"30", "120", "--"};
        charges.accumulatedCharges = {"0", "000120", "2345678"};
        QTest::newRow("charges: amounts as numbers, a text that is none as it came")
            << charges << QStringList{"charges", "--json"} << QByteArray() << 0
            << QJsonObject{{"\\Y0", 30},    {"\\Y1", 120},      {"\\Y2", "--"},      {"\\C00", 0},
                           {"\\C10", 120},  {"\\C20", 2345678}, {"total", 2345798}}
            << 7;

        // The length is given because the text contains a NUL byte, at which a plain C string
        // would end. It counts 7 bytes for the first line with its line end and 14 for the second.
        // The NUL comes out as a space and B1 as ｱ.
        emulator::Config log;
        log.log = QByteArray("first\r\nsecond \xb1\0end\r\n", 21);
        QTest::newRow("log: decoded lines") << log << QStringList{"log", "--json"} << QByteArray() << 0
                                            << QJsonObject{{"lines", QJsonArray{"first", "second ｱ end"}}} << 1;

        // An empty log is a success with an empty array, so a script can loop over "lines" without
        // first asking whether the key exists.
        emulator::Config emptyLog;
        emptyLog.log.clear();
        QTest::newRow("log: empty") << emptyLog << QStringList{"log", "--json"} << QByteArray() << 0
                                    << QJsonObject{{"lines", QJsonArray()}} << 1;

        QTest::newRow("diff: file order, address pairs as objects")
            << configWith(pinned()) << QStringList{"diff", "--json", "-"}
            << QByteArray("$D11=0311112222\n$A1=2\n&Z105.address=0312345678\n&Z105.subaddress=\n")
            << 1
            << QJsonObject{{"differences",
                            QJsonArray{QJsonObject{{"register", "$A1"},
                                                   {"line", 2},
                                                   {"file", 2},
                                                   {"adapter", 1},
                                                   {"place", "TEL1 Port Settings / Device type"}},
                                       QJsonObject{{"register", "&Z105"},
                                                   {"line", 3},
                                                   {"file", pair("0312345678", "")},
                                                   {"adapter", pair("0312345678", "45")},
                                                   {"place", "Speed Dial (TEL1 Port) / 05"}}}},
                           {"unchanged", 1}}
            << 2;
    }
    void jsonDocuments()
    {
        QFETCH(emulator::Config, config);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QJsonObject, expected);
        QFETCH(int, keyCount);
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const test::ChildRun run = ravonelctl(adapter, args, input);
        QCOMPARE(run.exitCode, exitCode);
        // The exit code inside the document has to match that of the process, and the document's
        // error text is looked for on standard error too, so a script and a person reading along
        // are told the same.
        if (keyCount == 0) {
            const QJsonObject failed = QJsonDocument::fromJson(run.out).object();
            QCOMPARE(failed.value("exitCode"), QJsonValue(exitCode));
            QVERIFY2(run.errText().contains(failed.value("error").toString()), qPrintable(run.errText()));
            return;
        }
        // Holds for the diff row as well: finding differences gives exit code 1 but is no error,
        // so standard error stays empty.
        QVERIFY2(run.errText().isEmpty(), qPrintable(run.errText()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QVERIFY(document.isObject());
        const QJsonObject object = document.object();
        // A key missing from the document reads as undefined, which equals none of the expected
        // values, so absence fails here too.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QCOMPARE(object.value(it.key()), it.value());
        // Every document says which format it follows.
        QCOMPARE(object.value("format"), QJsonValue(1));
        // The extra one is "format". Without this check a key added to a document would pass
        // unseen, as the loop above looks only at the keys it knows.
        QCOMPARE(object.size(), keyCount + 1);
    }

    // A port that cannot be opened: the document still tells the outcome.
    void probeJsonOfAnUnusablePort()
    {
        // A name inside a fresh temporary folder is sure not to exist, whatever devices the
        // machine has.
        QTemporaryDir dir;
        const test::ChildRun run = test::runRavonelctl(
            test::onDevice(dir.filePath("no-such-device"), {"probe", "--json"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errText().contains("COM1"), qPrintable(run.errText()));
        // Standard error carries the sentence for a person and standard output still carries a
        // whole document, with the port number the user knows rather than the device path.
        const QJsonObject object = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(object.value("outcome"), QJsonValue("unusable"));
        QCOMPARE(object.value("port"), QJsonValue(1));
    }

    // 0 equal, 1 different, 2 trouble; diff never writes.
    void diffExitCodes_data()
    {
        QTest::addColumn<emulator::Config>("config");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QString>("message");

        // Names three of the five pinned registers. $D3 and $B22 are absent and still the result
        // is "equal": diff judges the registers in the file and does not report what the file
        // leaves out.
        const QByteArray same("$A1=1\n&Z105.address=0312345678\n&Z105.subaddress=45\n$D11=0311112222\n");
        QTest::newRow("equal") << configWith(pinned()) << QStringList{"diff", "-"} << same << 0 << QByteArray()
                               << QString();
        // $D11 and $D3 agree and are not printed. In the text form a pair with an empty subaddress
        // is written without the slash, so the file's side reads 0312345678 against 0312345678/45
        // in the adapter.
        QTest::newRow("differ") << configWith(pinned()) << QStringList{"diff", "-"}
                                << QByteArray("$D11=0311112222\n$A1=2\n&Z105.address=0312345678\n"
                                              "&Z105.subaddress=\n$D3=0\n")
                                << 1 << QByteArray("$A1 file=2 adapter=1\n&Z105 file=0312345678 adapter=0312345678/45\n")
                                << QString();
        // The first line is valid, yet nothing is printed for it: a mistake anywhere in the file
        // ends the command with 2 before any comparison is reported.
        QTest::newRow("unknown register, before the port is touched")
            << configWith(pinned()) << QStringList{"diff", "-"} << QByteArray("$A1=1\n$X9=1\n") << 2 << QByteArray()
            << "line 2: unknown register \"$X9\"";
        QTest::newRow("a value the adapter's ROM does not take")
            << configWith(pinned()) << QStringList{"diff", "-"} << QByteArray("$A1=7\n") << 2 << QByteArray()
            << "line 1: $A1=7: $A1 takes 0 to 2";
        // The file equals the adapter and does not even name $M1, but the failing query still ends
        // diff with 2. diff reads beyond the file's registers, and a read that breaks off must not
        // pass for "equal" or "different".
        emulator::Config readFails = configWith(pinned());
        readFails.errorOn.insert("AT$M1?");
        QTest::newRow("the adapter cannot be read") << readFails << QStringList{"diff", "-"} << same << 2
                                                    << QByteArray() << "reading register $M1 (AT$M1?) failed";
        QTest::newRow("no file") << configWith(pinned()) << QStringList{"diff"} << QByteArray() << 2 << QByteArray()
                                 << "diff takes exactly one FILE";
        QTest::newRow("--changed belongs to apply") << configWith(pinned()) << QStringList{"diff", "--changed", "-"}
                                                    << same << 2 << QByteArray() << "--changed does not go with diff";
    }
    void diffExitCodes()
    {
        QFETCH(emulator::Config, config);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QString, message);
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const test::ChildRun run = ravonelctl(adapter, args, input);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        // The rows without a message are the ones that end with 0 or 1, and there standard error
        // must be empty. Trouble has to be explained there, while standard output stays empty.
        if (message.isEmpty())
            QVERIFY2(run.errText().isEmpty(), qPrintable(run.errText()));
        else
            QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
        // Checked for each row, the failing ones included. Queries are allowed, as diff has to
        // read the adapter.
        QCOMPARE(writesAmong(adapter.commandLines()), QByteArrayList());
    }

    // A backup of the adapter with three registers changed, one of them
    // moved to the top: only those three are sent, in the file's order.
    void changedSendsOnlyTheDifferences_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QByteArrayList>("writes");
        // The order is that of the edited file, not of the adapter's read order: $B22 comes first
        // because the test moves its line up. The two file lines of &Z105 become a single command,
        // so it also counts as one register in the "unchanged" sum below.
        const QByteArrayList commands{"AT$B22=5", "AT$D3=1", "AT&Z105=0312345678/46"};
        // Every other entry of a 1.60 read.
        const QString unchanged =
            QStringLiteral("%1 registers unchanged").arg(settings::entriesInReadOrder(1.6f).size() - commands.size());
        QTest::newRow("apply") << QStringList{"--changed"}
                               << QStringList{"$B22=5 ok", "$D3=1 ok", "&Z105=0312345678/46 ok",
                                              unchanged}
                               << commands;
        // A dry run prints the commands it would send instead of the "ok" lines, while the adapter
        // must see no write. The unchanged count is the same, because the adapter is read and
        // compared in both cases.
        QTest::newRow("dry run") << QStringList{"--changed", "--dry-run"}
                                 << QStringList{"AT$B22=5", "AT$D3=1", "AT&Z105=0312345678/46",
                                                unchanged}
                                 << QByteArrayList();
    }
    void changedSendsOnlyTheDifferences()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, out);
        QFETCH(QByteArrayList, writes);
        emulator::EmulatedAdapter adapter(configWith(pinned()));
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        // The file to apply is made from the adapter's own listing, so whatever the test does not
        // edit is equal by construction.
        const test::ChildRun backup = ravonelctl(adapter, {"read"});
        QCOMPARE(backup.exitCode, 0);

        QStringList lines = backup.outLines();
        QCOMPARE(test::listingKeys(lines), test::expectedEntries(1.6f)); // the whole read
        // Looks for the whole line, so "$D3=0" cannot hit a longer line that merely contains it.
        // QVERIFY2 returns from the lambda alone: if the line is missing, the list stays as it was
        // and the test runs on, already marked as failed.
        const auto replace = [&lines](const QString& from, const QString& to) {
            const qsizetype at = lines.indexOf(from);
            QVERIFY2(at >= 0, qPrintable(from));
            lines[at] = to;
        };
        replace("$D3=0", "$D3=1");
        replace("&Z105.subaddress=45", "&Z105.subaddress=46");
        lines.removeOne("$B22=1");
        // Index 3 places the line after the listing's first three lines and ahead of $D3 and
        // &Z105. That makes $B22=5 the first write and shows that the file's order counts.
        lines.insert(3, "$B22=5");
        // The emulator keeps the commands of all runs. This mark separates those of the backup
        // from those of apply, which would otherwise seem to have read the adapter even if it had
        // not.
        const qsizetype before = adapter.commandLines().size();

        const test::ChildRun run =
            ravonelctl(adapter, QStringList{"apply"} + flags + QStringList{"-"}, lines.join(u'\n').toLatin1());
        QVERIFY2(run.errText().isEmpty(), qPrintable(run.errText()));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(), out);
        const QByteArrayList applyLines = adapter.commandLines().mid(before);
        QVERIFY(applyLines.contains("AT$B21?")); // the adapter was read whole first
        QCOMPARE(writesAmong(applyLines), writes);
        // The command line alone shows what was sent; this shows that the adapter took it. The dry
        // run has no expected writes and skips the check.
        if (!writes.isEmpty())
            QCOMPARE(adapter.registerValue("$D3").value_or("?"), QByteArray("1"));
    }

    // On a terminal one line is rewritten in place and cleared at the end;
    // no line end ever reaches standard error.
    void progressOnATerminal_data()
    {
        QTest::addColumn<emulator::Config>("config");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArrayList>("shown");

        // An adapter that answers at 115200 only makes probe use up its three tries at 230400
        // first. The row therefore sees the count of tries run to its end and start again at the
        // next speed.
        emulator::Config slower = configWith(pinned());
        slower.requiredBaud = 115200;
        QTest::newRow("probe at the second speed")
            << slower << QStringList{"probe"} << QByteArray()
            << QByteArrayList{"\r\033[Kprobing 230400 bit/s, try 1 of 3", "\r\033[Kprobing 230400 bit/s, try 3 of 3",
                              "\r\033[Kprobing 115200 bit/s, try 1 of 3"};
        // The read's progress counts to the queries of a 1.60 adapter.
        const QByteArray queries = QByteArray::number(settings::fullReadQueryCount(1.6f));
        // \r goes back to the start of the line and ESC [K erases from there to its end, so a
        // short text leaves no rest of a longer one behind. The same number on both sides of the
        // slash is the last step of a complete read.
        const QByteArray readingAll = "\r\033[Kreading " + queries + "/" + queries;
        // These are samples from the start, the middle and the end, not the full output: the test
        // asks whether each text occurs, not whether others do.
        QTest::newRow("read") << configWith(pinned()) << QStringList{"read"} << QByteArray()
                              << QByteArrayList{"\r\033[Kprobing 230400 bit/s, try 1 of 3", "\r\033[Kreading 1/" + queries,
                                                "\r\033[Kreading 37/" + queries, readingAll};
        // The total for writing is the number of differences found, here $A1 from 1 to 2 and $D3
        // from 0 to 1, hence 1/2 and 2/2.
        QTest::newRow("apply --changed") << configWith(pinned()) << QStringList{"apply", "--changed", "-"}
                                         << QByteArray("$A1=2\n$D3=1\n")
                                         << QByteArrayList{readingAll, "\r\033[Kwriting 1/2",
                                                           "\r\033[Kwriting 2/2"};
        QTest::newRow("diff") << configWith(pinned()) << QStringList{"diff", "-"} << QByteArray("$A1=1\n")
                              << QByteArrayList{"\r\033[Kprobing 230400 bit/s, try 1 of 3",
                                                readingAll};
    }
    void progressOnATerminal()
    {
        QFETCH(emulator::Config, config);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArrayList, shown);
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        // The child gets the terminal's slave side as standard error, so it finds a real terminal
        // there. This object holds the other side and collects what is shown.
        test::PtyPeer terminal;
        QVERIFY(terminal.ok());

        const test::ChildRun run = ravonelctl(adapter, args, input, terminal.slavePath());
        // Looks at the display, not the result: diff may end with 1 without anything being wrong,
        // while 2 would mean the command never did its work.
        QVERIFY(run.exitCode == 0 || run.exitCode == 1);
        // The child has ended, but its last bytes may still be on their way through the terminal,
        // so the test waits for the final clearing before it takes its copy.
        QTRY_VERIFY(terminal.received().endsWith("\r\033[K"));
        const QByteArray progress = terminal.received();
        for (const QByteArray& text : shown)
            QVERIFY2(progress.contains(text), progress.right(200).constData());
        QVERIFY2(!progress.contains('\n'), progress.constData());
        // Standard output may be redirected to a file while progress shows on the terminal, so no
        // part of the rewritten line may end up there.
        QVERIFY(!run.out.contains('\r'));
    }

    // The same work with standard error on a pipe shows nothing there.
    void noProgressOnAPipe()
    {
        emulator::EmulatedAdapter adapter(configWith(pinned()));
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        const test::ChildRun run = ravonelctl(adapter, {"apply", "--changed", "-"}, "$A1=2\n");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        // The file holds $A1 alone, so 0 registers are unchanged: the count covers the registers
        // of the file, not those of the adapter.
        QCOMPARE(run.outLines(), (QStringList{"$A1=2 ok", "0 registers unchanged"}));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated
// meta-object code has to be included below, after the definition.
RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlScripts)
#include "tst_ravonelctl_scripts.moc"

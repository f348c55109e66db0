// ravonelctl apply, store and reset, and the traffic trace, as a user runs
// them against the emulated adapter.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "settings/settings_file.h"
#include "valid_listing.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;
using namespace ravonel::settings;

namespace {
// The one number set here, 0698765432, is what failureAtTheThirtiethCommand looks for under &Z207
// to show that nothing after the failed command was sent.
QStringList listing(const QString& romText, float romVersion)
{
    DeviceSettings settings;
    settings.address({AddressReg::SpeedDial, 2, 7}) = {QStringLiteral("0698765432"), QString()};
    return test::validListing(romText, romVersion, settings);
}

// Puts each list entry on a line of its own and ends the last one with a newline too, so index n
// of the list is line n + 1 in the tool's messages.
QByteArray content(const QStringList& lines)
{
    return lines.join(u'\n').toLatin1() + '\n';
}

// The command lines the adapter received besides identification.
QByteArrayList writesReceived(const emulator::EmulatedAdapter& adapter)
{
    // A line counts as a write unless it is ATI3, ATI4 or ends in "?": "AT$B22?" is dropped, while
    // "AT$A1=2", "AT$S" and "AT&F" stay. Order and repeats are kept, so comparing the whole list
    // also catches a command sent twice.
    QByteArrayList writes;
    for (const QByteArray& line : adapter.commandLines()) {
        if (line != "ATI3" && line != "ATI4" && !line.endsWith('?'))
            writes << line;
    }
    return writes;
}

const QString v150 = QStringLiteral("ROM Version V1.50");
const QString v160 = QStringLiteral("ROM Version V1.60");
} // namespace

// Each test function builds its own emulated adapter and temporary folder, so no register value or
// file carries over to the next test or data row. The exit codes expected throughout are 0 for
// done, 1 for a command the adapter did not carry out, and 2 for a run refused before anything was
// written.
class TestRavonelctlApply : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Files that must not reach the adapter: refused with the line, exit 2,
    // and nothing but identification on the line.
    void badFileSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("romText");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("message");

        QTest::newRow("made for 1.60, adapter 1.10")
            << QByteArray("ROM Version V1.10") << content(listing(v160, 1.6f)) << QStringList()
            << "line 1: the file was made for \"ROM Version V1.60\", the adapter reports \"ROM Version V1.10\"";

        QStringList outOfRange = listing(v160, 1.6f);
        outOfRange.removeIf([](const QString& line) { return line.startsWith(QLatin1String("$D8=")); });
        outOfRange.insert(39, QStringLiteral("$D8=12"));
        QTest::newRow("out of range at line 40") << QByteArray("ROM Version V1.60") << content(outOfRange)
                                                 << QStringList() << "line 40: $D8=12: $D8 takes 2 to 9";

        // The first line is good and would be written if lines were sent as they are read. That it
        // is not sent shows the whole file is checked before the first write.
        QTest::newRow("unknown key") << QByteArray("ROM Version V1.60") << QByteArray("$A1=1\n$X9=1\n")
                                     << QStringList() << "line 2: unknown register \"$X9\"";

        // The same register on the same ROM is only skipped in lackingRegisterSkipped; the flag
        // turns that notice into a refusal of the whole file.
        QTest::newRow("lacking register under --strict")
            << QByteArray("ROM Version V1.50") << QByteArray("$A1=1\n$E3=0311112222\n")
            << QStringList{"--strict"} << "line 2: the adapter's ROM version 1.5 does not have $E3";
    }
    void badFileSendsNothing()
    {
        QFETCH(QByteArray, romText);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, flags);
        QFETCH(QString, message);
        emulator::Config config;
        config.romText = romText;
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;

        // The flags go between the command and the closing "-", which makes apply read the file
        // from standard input.
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), QStringList{"apply"} + flags + QStringList{"-"}),
                                {.workDir = dir.path(), .input = file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
        QVERIFY2(run.errText().contains("nothing was written"), qPrintable(run.errText()));
        QVERIFY(run.out.isEmpty());
        // The queries that identify the adapter are allowed here, since the ROM version is needed
        // to judge the file; writesReceived leaves them out.
        QCOMPARE(writesReceived(adapter), QByteArrayList());
    }

    // Input that is no backup is refused before the port is touched: too
    // large (read only up to the limit), without a register line, a FIFO
    // nobody writes to (given up after its silence, never waited on for
    // ever), or a folder. "fifo" and "folder" stand for ones made here.
    void inputRefusedBeforeThePort_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        // This device never reports an end, so the run can finish only because reading stops at
        // the limit.
        QTest::newRow("endless device") << "/dev/zero" << QByteArray() << "/dev/zero is larger than 1 MiB";
        // Six bytes 200000 times are 1200000 bytes, above the 1048576 of 1 MiB. Each line is valid
        // by itself, so only the size can be the reason for the refusal.
        QTest::newRow("over 1 MiB on standard input")
            << "-" << QByteArray("$A1=1\n").repeated(200000) << "standard input is larger than 1 MiB";
        QTest::newRow("/dev/null") << "/dev/null" << QByteArray() << "/dev/null: nothing to apply";
        QTest::newRow("empty standard input") << "-" << QByteArray() << "standard input: nothing to apply";
        // Lines of nothing but spaces, tabs or a carriage return count as empty, just as a file
        // without a byte does.
        QTest::newRow("blank lines") << "-" << QByteArray("\n  \r\n\t\n") << "nothing to apply";
        // Both lines are well formed, but they describe the adapter the file came from and set no
        // register.
        QTest::newRow("identification only")
            << "-" << QByteArray("romText=ROM Version V1.60\nromVersion=1.6\n") << "nothing to apply";
        // Opening or reading such a FIFO in the plain way would block until a writer came. The row
        // needs the full 30 s of silence, so it is a slow one.
        QTest::newRow("FIFO without a writer") << "fifo" << QByteArray() << "nothing arrived for 30 s";
        QTest::newRow("folder") << "folder" << QByteArray() << "cannot be read: Is a directory";
        // Arguments swapped: refused at once instead of waiting for typing.
        QTest::newRow("/dev/ptmx") << "/dev/ptmx" << QByteArray() << "/dev/ptmx is a terminal";
        // The path of the pseudo-terminal is known only at run time, so the expected text starts
        // with the space after it.
        QTest::newRow("pseudo-terminal") << "pts" << QByteArray() << " is a terminal";
    }
    void inputRefusedBeforeThePort()
    {
        QFETCH(QString, argument);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        // The tool runs with this folder as its working directory, so the bare names "fifo" and
        // "folder" lead to what is made here.
        if (argument == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(argument)).constData(), 0600), 0);
        if (argument == "folder")
            QVERIFY(QDir(dir.path()).mkdir(argument));
        // The master has to stay open during the run, or the path of the other side would be gone
        // before the tool opens it. O_NOCTTY keeps the terminal from becoming the test's own
        // controlling terminal. The other rows keep -1.
        const int master = argument == "pts" ? ::posix_openpt(O_RDWR | O_NOCTTY) : -1;
        // A failing QVERIFY or QCOMPARE returns from the function at once; the guard closes the
        // master on those ways out too.
        const auto closeMaster = qScopeGuard([master] {
            if (master >= 0)
                ::close(master);
        });
        if (argument == "pts") {
            // The other side can be opened only after grantpt and unlockpt, in this order, and
            // ptsname then gives its path.
            QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
            argument = QString::fromLocal8Bit(::ptsname(master));
        }
        const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", argument}),
                                                       {.workDir = dir.path(), .input = input});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
        QVERIFY(run.out.isEmpty());
        // Stricter than writesReceived: not even ATI3 may have arrived, which shows that the input
        // was judged before the port was used.
        QVERIFY(adapter.commandLines().isEmpty());
    }

    // An offending line is quoted short and without raw control bytes, and a
    // byte order mark in front of a good file is no offence.
    void offendingLineQuotedShortAndByteOrderMarkTaken()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        // The second line is 500000 zero bytes. The count has to be given to QByteArray, as a
        // plain C string would end at the first of them.
        const QByteArray garbage = QByteArray("$A1=1\n") + QByteArray(500000, '\0') + '\n';
        const test::ChildRun refused = test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", "-"}),
                                                           {.workDir = dir.path(), .input = garbage});
        QCOMPARE(refused.exitCode, 2);
        // 80 of the zero bytes are quoted, each as the four characters \x00. That makes 320
        // characters, 325 with the dots and quotation marks, and leaves room for the rest of the
        // message below the 600 bytes checked next.
        const QString quote = "\"" + QString("\\x00").repeated(80) + "...\"";
        QVERIFY2(refused.errText().contains("line 2: no \"=\" in the line " + quote), qPrintable(refused.errText()));
        QVERIFY(refused.err.size() < 600);
        QVERIFY(!refused.err.contains('\0'));

        // The three bytes in front are the UTF-8 byte order mark. The "$" is no hexadecimal digit,
        // so it ends the \xBF escape and begins the register name.
        const test::ChildRun applied = test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", "-"}),
                                                           {.workDir = dir.path(), .input = "\xEF\xBB\xBF$A1=2\n"});
        QCOMPARE(applied.exitCode, 0);
        // Both runs used this adapter, so the list also shows that the refused one wrote nothing,
        // not even its good first line.
        QCOMPARE(writesReceived(adapter), QByteArrayList{"AT$A1=2"});
    }

    // A write that fails is named with its cause, as read names a failed query.
    void writeFailureNamesTheCause_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("ERROR") << "error" << "the adapter answered ERROR";
        QTest::newRow("wrong form") << "raw" << "the reply did not have the expected form";
        QTest::newRow("no reply") << "silent" << "no reply within the time-out";
        QTest::newRow("hang-up") << "hangup" << "the device vanished or was closed by the other side";
    }
    void writeFailureNamesTheCause()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        emulator::Config config;
        // The fault hits the second of three writes, so the run has one write before it to report
        // as kept and one after it that must not be sent.
        const QByteArray failing("AT$A3=1");
        if (fault == QLatin1String("error"))
            config.errorOn.insert(failing);
        // The echo and the final OK are as they should be, but a BUSY line stands between them. A
        // check that looked only for OK at the end would take this for a success.
        if (fault == QLatin1String("raw"))
            config.rawReply.insert(failing, "AT$A3=1\r\r\nBUSY\r\n\r\nOK\r\n");
        if (fault == QLatin1String("silent"))
            config.silentOn.insert(failing);
        // The hang-up goes by the number of commands, not by their text, so a query added or
        // dropped before the writes means a new number here.
        if (fault == QLatin1String("hangup"))
            config.hangupAfter = 4; // ATI3 of the probe and of the identification, AT$A1=2, then this
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", "-"}),
                                                       {.workDir = dir.path(), .input = "$A1=2\n$A3=1\n$B1=0\n"});
        QCOMPARE(run.exitCode, 1);
        // A line is printed only for a write the adapter confirmed: neither the failed $A3 nor the
        // $B1 after it shows up.
        QCOMPARE(run.outLines(), QStringList{"$A1=2 ok"});
        QVERIFY2(run.errText().contains("line 2: writing $A3 failed (AT$A3=1): " + cause
                                        + "; the 1 registers before it stay written"),
                 qPrintable(run.errText()));
    }

    // Without --strict a register the adapter's ROM lacks is named and skipped.
    void lackingRegisterSkipped()
    {
        emulator::Config config;
        config.romText = v150.toLatin1();
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", "-"}),
                                                       {.workDir = dir.path(), .input = "$E3=0311112222\n$A1=2\n"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errText().contains("line 1: the adapter's ROM version 1.5 does not have $E3; skipped"),
                 qPrintable(run.errText()));
        QCOMPARE(run.outLines(), QStringList{"$A1=2 ok"});
        QCOMPARE(writesReceived(adapter), QByteArrayList{"AT$A1=2"});
        // The "?" stands in for a register the emulator does not know, so that case fails the
        // comparison with a readable value.
        QCOMPARE(adapter.registerValue("$A1").value_or("?"), QByteArray("2"));
    }

    // The 30th command fails: the 29 before it stay written, nothing after it
    // is sent, and the register and command are named.
    void failureAtTheThirtiethCommand()
    {
        const QByteArray file = content(listing(v160, 1.6f));
        SettingsFile parsed;
        FileProblem problem;
        QVERIFY(readSettingsFile(file, parsed, problem));
        // Index 29 is the 30th entry. The command is built from the parsed listing instead of
        // being spelled out, so it still names the right one when the listing changes.
        const QString failing = writeCommand(parsed.entries.at(29).key, parsed.entries.at(29).value);

        emulator::Config config;
        config.romText = v160.toLatin1();
        config.errorOn.insert(failing.toLatin1());
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        QFile saved(dir.filePath(QStringLiteral("backup.txt")));
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(file);
        // Closing flushes the file; the tool, a separate process, might otherwise read only part
        // of it.
        saved.close();

        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", saved.fileName()}),
                                {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 1);
        const QStringList sent = run.outLines();
        // The size is checked first because all_of is also true for an empty list.
        QCOMPARE(sent.size(), 29);
        QVERIFY(std::all_of(sent.cbegin(), sent.cend(), [](const QString& l) { return l.endsWith(" ok"); }));
        const QString reg = registerName(parsed.entries.at(29).key);
        // Register and command go in through one arg call, which replaces both in a single pass. A
        // "%" and a digit inside the register name would be taken for a placeholder if they went
        // in one after the other.
        QVERIFY2(run.errText().contains(QStringLiteral("line %1: writing %2 failed (%3)")
                                            .arg(parsed.entries.at(29).line)
                                            .arg(reg, failing)),
                 qPrintable(run.errText()));
        QVERIFY2(run.errText().contains("the 29 registers before it stay written"), qPrintable(run.errText()));
        const QByteArrayList writes = writesReceived(adapter);
        // The 29 confirmed writes and the refused one, which did reach the adapter and has to be
        // the last.
        QCOMPARE(writes.size(), 30);
        QCOMPARE(writes.last(), failing.toLatin1());
        QCOMPARE(adapter.registerValue("&Z119").value_or("?"), QByteArray()); // the 28th register, written
        QVERIFY(adapter.registerValue("&Z207") != QByteArray("0698765432")); // after the failure: not sent
    }

    // Shows the commands a file turns into while the adapter's registers stay as they are. Only
    // writes are ruled out by the check, not the queries that identify the adapter.
    void dryRunPrintsWithoutSending()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"apply", "--dry-run", "-"}),
                                {.workDir = dir.path(),
                                 .input = "romText=ROM Version V1.60\nromVersion=1.6\n&D=0\n#ZA.address=123\n"
                                          "#ZA.subaddress=45\n$E1=\n\\T2/2*=2\n"});
        QCOMPARE(run.exitCode, 0);
        // Seven lines give four commands. The two identification lines give none, and the address
        // and subaddress of #ZA join into one "123/45". The empty $E1 is sent as "#", and
        // "\T2/2*=2" loses its equals sign.
        QCOMPARE(run.outLines(), (QStringList{"AT&D0", "AT#ZA123/45", "AT$E1=#", "AT\\T2/2*2"}));
        QCOMPARE(writesReceived(adapter), QByteArrayList());
    }

    // The list must equal this single command, so a store that also wrote a register, or was sent
    // twice, would fail.
    void storeSendsStore()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"store"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(writesReceived(adapter), QByteArrayList{"AT$S"});
    }

    // The command answered with ERROR has to be named in the message, and the run ends with 1
    // since the adapter was reached.
    void storeRefused()
    {
        emulator::Config config;
        config.errorOn.insert("AT$S");
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"store"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errText().contains("(AT$S)"), qPrintable(run.errText()));
    }

    // The reset of the program's restore-defaults path: "AT&F", a new
    // identification in the mode the reset leaves, and a full read.
    void resetWithYes()
    {
        emulator::Config config;
        // Echo and result codes differ before and after the reset. What the tool learned about the
        // line at the start no longer holds after "AT&F", so it can go on only by finding out the
        // mode again.
        config.echo = true;
        config.codes = emulator::CodeMode::Digit;
        config.factoryEcho = false;
        config.factoryCodes = emulator::CodeMode::Word;
        // Differs from the factory value 1, so the last check can tell a reset that took place
        // from one that did not.
        config.registerValues["$A1"] = "2";
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"reset", "--yes"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("factory settings"), run.out.constData());
        const QByteArrayList lines = adapter.commandLines();
        const qsizetype reset = lines.indexOf("AT&F");
        // indexOf gives -1 when the command was not sent and 0 when it came first; above 0 means
        // that something, the identification, went before it.
        QVERIFY(reset > 0);
        QCOMPARE(lines.mid(reset + 1, 2), (QByteArrayList{"ATI3", "ATI3"})); // the handshake, then the read
        QVERIFY(lines.endsWith("AT$B22?"));
        QCOMPARE(adapter.registerValue("$A1").value_or("?"), QByteArray("1")); // the factory value
    }

    // Without a terminal and without --yes nothing is sent.
    void resetNeedsConfirmation()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        // The new session leaves the child without a controlling terminal even when the tests are
        // started from one. The "yes" on standard input must not count as an answer.
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {"reset"}),
                                {.workDir = dir.path(), .input = "yes\n", .newSession = true});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errText().contains("--yes"), qPrintable(run.errText()));
        QVERIFY(adapter.commandLines().isEmpty());
    }

    // The trace a user attaches to a problem report, from the option or the
    // environment, appended run after run.
    void traceOfARun()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("trace.txt"));
        // Both runs write to the same path, first by option and then by environment, so the checks
        // below see what the second one did to the trace of the first.
        const test::ChildRun byOption = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), {"--trace", path, "store"}), {.workDir = dir.path()});
        QCOMPARE(byOption.exitCode, 0);
        const test::ChildRun byEnvironment = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), {"store"}),
            {.workDir = dir.path(), .environment = {"RAVONEL_TRACE=" + path}});
        QCOMPARE(byEnvironment.exitCode, 0);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // A line is a stamp with six decimals, an event name in small letters and hyphens, and,
        // for some events, a text after it.
        const QRegularExpression shape(QStringLiteral("^\\d+\\.\\d{6} [a-z-]+( .*)?$"));
        double previous = 0;
        QStringList events;
        for (const QString& line : lines) {
            QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
            const double stamp = line.section(u' ', 0, 0).toDouble();
            // The previous stamp is kept across the two runs, so a clock that began again at 0 in
            // the second would fail here.
            QVERIFY2(stamp >= previous, qPrintable(line));
            previous = stamp;
            events << line.section(u' ', 1, 1);
        }
        // One note and one close from each run; a second run that overwrote the file would leave
        // one of each. These counts also make sure that the lines read by index below exist.
        QCOMPARE(events.count(QStringLiteral("note")), 2);
        QCOMPARE(events.count(QStringLiteral("close")), 2);
        QVERIFY(lines.first().contains(QStringLiteral("trace started by ravonelctl")));
        QVERIFY(lines.at(1).contains(QStringLiteral(" open COM1 ") + adapter.slavePath()));
        QVERIFY(lines.at(2).endsWith(QStringLiteral(" speed 230400")));
        const auto hasLineEndingWith = [&lines](const QString& end) {
            return std::any_of(lines.cbegin(), lines.cend(), [&end](const QString& l) { return l.endsWith(end); });
        };
        // Control characters are written as escapes, so the doubled backslash here matches a
        // backslash and an "r" in the file, and each event stays on one line.
        QVERIFY(hasLineEndingWith(QStringLiteral(" send \"AT$S\\r\"")));
        QVERIFY(hasLineEndingWith(QStringLiteral(" recv \"AT$S\\r\\r\\nOK\\r\\n\"")));
        QVERIFY(hasLineEndingWith(QStringLiteral(" timeout after 2 s of silence")));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlApply)
#include "tst_ravonelctl_apply.moc"

// ravonelctl update as a user runs it: a separate process, in real time, on a
// pseudo-terminal served by the emulated adapter.
#include "emulator/emulated_adapter.h"
#include "pty_peer.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;

namespace {
// The same size has to give the same bytes on each call, since the tests compare what the adapter
// received with the array they wrote to disk.
QByteArray image(int size)
{
    return test::sampleImage(size);
}

// The ROM text set here is what the adapter reports after the image. The text before the update
// stays at the emulator's default, which the tests see as V1.60, so a changed ROM shows up as
// V1.60 to V1.61.
emulator::Config downloadConfig()
{
    emulator::Config config;
    config.downloadGapMs = 300;
    config.newRomText = "ROM Version V1.61";
    return config;
}
} // namespace

// Each test starts an emulated adapter, writes a file into a temporary folder, runs ravonelctl on
// the adapter's pseudo-terminal and then compares two views: what the program printed and
// returned, and what the emulator recorded (command lines, last image). The emulator's record is
// the proof; the printed text alone could claim a transfer that never took place. start() has to
// succeed before slavePath() is handed to the child.
class TestRavonelctlUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Assigning a new folder
    // destroys the previous one and its files, so no row sees what another left.
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void successfulUpdate();
    void adapterSilentAfterTheUpdate();
    void progressOnATerminal();
    void refusedDownloadMode_data();
    void refusedDownloadMode();
    void badFileOrUsageSendsNothing_data();
    void badFileOrUsageSendsNothing();
    void outputNobodyReadsHoldsNothing();

private:
    // The name is fixed, so a second call within one test overwrites the first file and returns
    // the same path. The QFile closes on return, which flushes the bytes before a child process
    // opens the path. An empty array gives a file of length zero.
    QString writeImage(const QByteArray& bytes)
    {
        const QString path = dir->filePath(QStringLiteral("F.BIN"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Answers the confirmation with --yes and skips the backup, so the commands the adapter hears
    // and the lines printed come from the update alone. Tests that need the backup or another
    // order of options build their own argument list.
    test::ChildRun updateWithoutBackup(const emulator::EmulatedAdapter& adapter, const QString& path)
    {
        return test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("--yes"), QStringLiteral("update"),
                                                                        QStringLiteral("--no-backup"), path}),
                                   {.workDir = dir->path()});
    }
    std::unique_ptr<QTemporaryDir> dir;
};

void TestRavonelctlUpdate::successfulUpdate()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = image(1100);
    const QString path = writeImage(bytes);

    const test::ChildRun run = updateWithoutBackup(adapter, path);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    // An exact comparison also catches padding: 1100 bytes are two blocks of 512 and a last one of
    // 76, which must not arrive filled up.
    QCOMPARE(adapter.lastImage(), bytes);
    // After the image only the identification and the queries of the read
    // that finds nothing to write back.
    const QList<QByteArray> heard = adapter.commandLines();
    // Besides ruling out a second attempt, this makes sure indexOf() below finds the command. With
    // -1 the slice would start at 0 and take in the lines from before the image.
    QCOMPARE(heard.count("AT&#Q6"), 1);
    for (const QByteArray& line : heard.mid(heard.indexOf("AT&#Q6") + 1))
        QVERIFY2(line == "ATI3" || line == "ATI4" || line.endsWith('?') || line.startsWith("AT$N0"), line.constData());
    // Standard output holds the file, the ROM before and after and the
    // outcome; the stages are progress, which goes to standard error and only
    // to a terminal. Without a system bus the update goes on after one warning.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // The whole list is compared, so an extra, missing or reordered line fails. 1100 bytes at 512
    // a block give blocks=3.
    QCOMPARE(run.outLines(), (QStringList{"file=" + path + " bytes=1100 sha256=" + digest + " blocks=3",
                                          "romBefore=ROM Version V1.60",
                                          "the adapter reported success; the firmware is updated",
                                          "romAfter=ROM Version V1.61",
                                          "settings kept: every register already holds its value from before"}));
    // One line break means the warning is the whole of standard error; stages or a progress bar
    // would show up here.
    QCOMPARE(run.errText().count(u'\n'), 1);
    // The reason in the parentheses depends on the machine, so the text before it and the text
    // after it are checked separately.
    QVERIFY2(run.errText().startsWith(QStringLiteral("ravonelctl: warning: no sleep lock from the login manager (")),
             qPrintable(run.errText()));
    QVERIFY2(run.errText().endsWith(QStringLiteral("); going on with the update\n")), qPrintable(run.errText()));
}

// An adapter that reported success and never answers again: identified in
// vain until the bound, then a warning; the update itself did succeed.
void TestRavonelctlUpdate::adapterSilentAfterTheUpdate()
{
    emulator::Config config = downloadConfig();
    config.silentAfterDownload = true;
    emulator::EmulatedAdapter adapter(config);
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = image(600);
    const QString path = writeImage(bytes);

    const test::ChildRun run = updateWithoutBackup(adapter, path);
    // The exit code follows the result the adapter reported for the image, not the failed
    // identification afterwards.
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QCOMPARE(adapter.lastImage(), bytes);
    const QStringList out = run.outLines();
    QVERIFY2(out.contains(QStringLiteral("the adapter reported success; the firmware is updated")), qPrintable(out.join(u'\n')));
    // No ROM text could be read after the update, so the line has to be absent rather than printed
    // with an empty or old value.
    QVERIFY2(!out.join(u'\n').contains(QStringLiteral("romAfter=")), qPrintable(out.join(u'\n')));
    QVERIFY2(run.errText().contains(
                 QStringLiteral("ravonelctl: warning: the adapter did not identify itself again within 60 s after the update\n")),
             qPrintable(run.errText()));
    // It was asked again after the image, and nothing was written back.
    const QList<QByteArray> heard = adapter.commandLines();
    const QList<QByteArray> after = heard.mid(heard.indexOf("AT&#Q6") + 1);
    // Without this the loop below would pass on an empty list and prove nothing about the renewed
    // identification.
    QVERIFY(!after.isEmpty());
    // A line that sets a register carries '=', as in AT&H1=0, so its absence shows that no setting
    // was written.
    for (const QByteArray& line : after)
        QVERIFY2(!line.contains('='), line.constData());
}

// On a terminal the stages and the bar share one line of standard error,
// rewritten in place and cleared at the end, as the other commands' progress.
void TestRavonelctlUpdate::progressOnATerminal()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    test::PtyPeer terminal;
    QVERIFY(terminal.ok());
    // Standard error goes to the terminal's slave side, which is what turns the progress display
    // on. Standard output is still captured in the result.
    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("--yes"), QStringLiteral("update"),
                                                                 QStringLiteral("--no-backup"), writeImage(image(1100))}),
                            {.workDir = dir->path(), .errorFile = terminal.slavePath()});
    QCOMPARE(run.exitCode, 0);
    // The child's last bytes may reach the terminal's reader after the process has ended, so this
    // polls instead of checking once. Carriage return plus ESC[K goes to the start of the line and
    // erases it, which leaves no stale progress behind.
    QTRY_VERIFY(terminal.received().endsWith("\r\033[K"));
    const QByteArray shown = terminal.received();
    // The percentage before 512/1100 is left out because 46.5 could be rounded either way. The
    // full bar is exact: 40 marks at 100%.
    for (const QByteArray& text : {QByteArray("\r\033[Kentering download mode (AT&#Q6)"),
                                  QByteArray("\r\033[Kwaiting 15 s before sending"),
                                  QByteArray("% 512/1100 bytes"),
                                  "\r\033[Ksending [" + QByteArray(40, '#') + "] 100% 1100/1100 bytes",
                                  QByteArray("\r\033[Kall bytes sent; waiting for the adapter's result")})
        QVERIFY2(shown.contains(text), shown.constData());
    // Progress rewrites its line without a line break, so the single one belongs to the warning.
    QVERIFY2(shown.count('\n') == 1 && shown.contains("warning: no sleep lock"), shown.constData());
    // The same five lines as in successfulUpdate(): a terminal on standard error changes nothing
    // on standard output.
    QCOMPARE(run.outLines().size(), 5);
}

// The refusal is the same in both rows; what differs is whether the adapter spells it as the word
// ERROR or as the result code 4. The program has to understand both.
void TestRavonelctlUpdate::refusedDownloadMode_data()
{
    QTest::addColumn<bool>("digitCodes");
    QTest::newRow("ERROR") << false;
    QTest::newRow("digit 4") << true;
}

void TestRavonelctlUpdate::refusedDownloadMode()
{
    QFETCH(bool, digitCodes);
    emulator::Config config = downloadConfig();
    config.downloadAnswer = emulator::FinalResult::Error;
    if (digitCodes)
        config.codes = emulator::CodeMode::Digit;
    emulator::EmulatedAdapter adapter(config);
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    // Unlike updateWithoutBackup(), this puts -y after the command and leaves the backup on, so
    // both spellings and places of the option get used.
    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("update"), QStringLiteral("-y"),
                                                                 writeImage(image(600))}),
                            {.workDir = dir->path()});
    // 1 stands for a refusal by the adapter; a bad file or wrong usage ends with 2, as
    // badFileOrUsageSendsNothing() checks.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errText().contains(QStringLiteral("refused download mode")), qPrintable(run.errText()));
    QVERIFY2(run.errText().contains(QStringLiteral("firmware is unchanged")), qPrintable(run.errText()));
    // Backs up the printed claim that the firmware is unchanged: the emulator received no image.
    QVERIFY(adapter.lastImage().isEmpty());
}

// The kind selects the arguments in the test, and the reason is a piece of the message expected on
// standard error.
void TestRavonelctlUpdate::badFileOrUsageSendsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("empty") << "empty" << "is empty";
    QTest::newRow("directory") << "directory" << "not a regular file";
    QTest::newRow("no file") << "no file" << "exactly one FILE";
    QTest::newRow("two files") << "two files" << "exactly one FILE";
}

void TestRavonelctlUpdate::badFileOrUsageSendsNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    // "no file" has no branch below: the command is left without an operand.
    QStringList args{QStringLiteral("update")};
    if (kind == QLatin1String("missing"))
        args << dir->filePath(QStringLiteral("none.bin"));
    if (kind == QLatin1String("empty"))
        args << writeImage(QByteArray());
    if (kind == QLatin1String("directory"))
        args << dir->path();
    // Both calls write and return the same path. That is enough, because the number of operands is
    // what gets refused.
    if (kind == QLatin1String("two files"))
        args << writeImage(image(10)) << writeImage(image(10));
    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), args), {.workDir = dir->path()});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errText().contains(reason), qPrintable(run.errText()));
    QVERIFY(run.out.isEmpty());
    // Zero includes queries: the arguments and the file are judged before even the identification
    // is sent.
    QCOMPARE(adapter.commandsHandled(), 0);
}

// Standard output and error are one full pipe that nobody reads, the trace
// goes there too: progress lines, the trace and its warning are dropped, and
// the transfer runs as it would with nothing printed. Only then is the pipe
// read, so that the closing lines can go and the program can end.
void TestRavonelctlUpdate::outputNobodyReadsHoldsNothing()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = image(3 * 512);
    const QString path = writeImage(bytes);
    int ends[2];
    // Close-on-exec keeps both ends out of the child, which reaches the pipe only by opening the
    // path below.
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    // Lets the filling loop end with an error once the pipe is full instead of blocking for good.
    // The flag belongs to this open description; the child gets its own by opening the path, so
    // its writes are not made non-blocking by it.
    QVERIFY(::fcntl(ends[1], F_SETFL, O_NONBLOCK) == 0);
    // On Linux a pipe write of 4096 bytes goes in whole or not at all, so the loop leaves no
    // partial chunk. A pipe of 64 KiB takes 16 of them.
    const QByteArray filler(4096, 'x');
    while (::write(ends[1], filler.constData(), filler.size()) > 0) {
    }
    // Names the write end through this process, so that end has to stay open until the child has
    // opened it.
    const QString pipe = QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(ends[1]);

    bool imageWhileFull = false;
    // The shell does the redirection and then exec replaces it, so the watched process is
    // ravonelctl itself. The program path becomes $0 and the remaining arguments $@, which passes
    // them on unsplit.
    const test::ChildRun run = test::runChild(
        QStringLiteral("/bin/bash"),
        QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >\"$FULL_PIPE\" 2>&1"),
                    QStringLiteral(RAVONELCTL_PATH)}
            + test::onDevice(adapter.slavePath(), {QStringLiteral("--trace"), QStringLiteral("/dev/stderr"),
                                                   QStringLiteral("--yes"), QStringLiteral("update"), path}),
        {.workDir = dir->path(),
         .environment = test::ravonelctlClock() << QStringLiteral("FULL_PIPE=") + pipe
                                                << QStringLiteral("XDG_STATE_HOME=") + dir->filePath("state"),
         .whileRunning = [&](QProcess& process) {
             // Nothing is read from the pipe during this wait. True therefore means the whole
             // image arrived while output was stuck; after 60 s it gives up with false.
             imageWhileFull = adapter.waitForTrace(
                 [](const QList<emulator::TraceEntry>& trace) {
                     return std::any_of(trace.begin(), trace.end(), [](const emulator::TraceEntry& e) {
                         return e.data.startsWith("image ends");
                     });
                 },
                 60000);
             ::close(ends[1]);
             // This process has closed its write end by now, so read() returns 0 once the child
             // lets go of the pipe. With that end still open, the loop could block forever.
             QByteArray sink(65536, '\0');
             while (process.state() != QProcess::NotRunning && ::read(ends[0], sink.data(), sink.size()) > 0) {
             }
         }});
    ::close(ends[0]);
    // Checked here and not in the callback, where a failing QVERIFY would leave just the callback,
    // skip the draining and keep the child stuck.
    QVERIFY(imageWhileFull);
    QCOMPARE(adapter.lastImage(), bytes);
    QVERIFY(!adapter.firmwareIncomplete());
    QCOMPARE(run.exitCode, 0);
}

// A class with Q_OBJECT in a source file needs its moc output included after its definition, hence
// the include that follows.
RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlUpdate)
#include "tst_ravonelctl_update.moc"

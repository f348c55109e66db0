// Signals while ravonelctl changes the adapter, sent once the emulated
// adapter has seen the command that starts the change: a firmware transfer
// runs to its end and the program then ends by the signal, a series of
// commands stops after the one in flight and ends by it, stop signals, a
// signal ignored at start and a closed standard output end nothing.
#include "emulator/emulated_adapter.h"
#include "link/port_lock.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include "valid_listing.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include "test_registry.h"

using namespace ravonel;

namespace {
QByteArray image(int size)
{
    return test::sampleImage(size);
}

using LineTest = std::function<bool(const QByteArray&)>;

LineTest is(const QByteArray& line)
{
    return [line](const QByteArray& received) { return received == line; };
}

// A command line that writes: neither identification nor a query.
bool writes(const QByteArray& line)
{
    return line != "ATI3" && line != "ATI4" && !line.endsWith('?');
}

// Runs `act` on the child once the adapter has received a command line
// that passes the test.
std::function<void(QProcess&)> once(const emulator::EmulatedAdapter& adapter, LineTest test,
                                    std::function<void(QProcess&)> act)
{
    return [&adapter, test, act](QProcess& process) {
        const bool seen = adapter.waitForTrace(
            [&test](const QList<emulator::TraceEntry>& trace) {
                return std::any_of(trace.begin(), trace.end(), [&test](const emulator::TraceEntry& entry) {
                    return entry.kind == emulator::TraceEntry::Kind::Command && test(entry.data);
                });
            },
            60000);
        if (seen)
            act(process);
    };
}

// Runs `act` on the child once the adapter has received image bytes.
std::function<void(QProcess&)> whenImageArrives(const emulator::EmulatedAdapter& adapter,
                                                std::function<void(QProcess&)> act)
{
    return [&adapter, act](QProcess& process) {
        const bool seen = adapter.waitForTrace(
            [](const QList<emulator::TraceEntry>& trace) {
                return std::any_of(trace.begin(), trace.end(), [](const emulator::TraceEntry& entry) {
                    return entry.kind == emulator::TraceEntry::Kind::Image;
                });
            },
            60000);
        if (seen)
            act(process);
    };
}

std::function<void(QProcess&)> sendSignal(int signo)
{
    return [signo](QProcess& process) { ::kill(static_cast<pid_t>(process.processId()), signo); };
}

// The command lines from the first that passes the test on.
QByteArrayList linesFrom(const emulator::EmulatedAdapter& adapter, const LineTest& test)
{
    const QByteArrayList lines = adapter.commandLines();
    const auto first = std::find_if(lines.begin(), lines.end(), test);
    return lines.mid(first - lines.begin());
}
} // namespace

class TestRavonelctlSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void transferRunsToItsEnd_data();
    void transferRunsToItsEnd();
    void applyStopsAfterTheCommandInFlight();
    void applyStartedWithSigintIgnoredGoesOn();
    void resetStopsAfterTheCommandInFlight();
    void readEndedBySigtermLeavesNoLock();
};

// When the signal comes: once the adapter has "AT&#Q6" (the quiet time) or
// the first image bytes (the blocks).
enum class Moment { QuietTime, Blocks };

void TestRavonelctlSignals::transferRunsToItsEnd_data()
{
    QTest::addColumn<int>("signo");      // 0: standard output read by "head -n 1" instead
    QTest::addColumn<int>("moment");     // Moment
    QTest::addColumn<int>("thenSignal"); // sent a second later (SIGCONT after a stop signal), 0: none
    QTest::addColumn<bool>("startedIgnored"); // the program starts with signo ignored
    QTest::addColumn<bool>("endsBySignal");

    const std::pair<const char*, int> held[] = {
        {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};
    for (const auto& [name, signo] : held) {
        QTest::addRow("%s in the quiet time", name) << signo << int(Moment::QuietTime) << 0 << false << true;
        QTest::addRow("%s during the blocks", name) << signo << int(Moment::Blocks) << 0 << false << true;
    }
    // A stopped transfer would outlast the adapter's patience (its 300-ms gap).
    QTest::newRow("SIGTSTP, SIGCONT") << int(SIGTSTP) << int(Moment::Blocks) << int(SIGCONT) << false << false;
    QTest::newRow("SIGTTOU") << int(SIGTTOU) << int(Moment::Blocks) << int(SIGCONT) << false << false;
    // nohup, a background job of a script.
    QTest::newRow("SIGHUP ignored at start") << int(SIGHUP) << int(Moment::Blocks) << 0 << true << false;
    QTest::newRow("SIGINT ignored at start") << int(SIGINT) << int(Moment::QuietTime) << 0 << true << false;
    QTest::newRow("standard output closed early") << 0 << int(Moment::QuietTime) << 0 << false << false;
}

void TestRavonelctlSignals::transferRunsToItsEnd()
{
    QFETCH(int, signo);
    QFETCH(int, moment);
    QFETCH(int, thenSignal);
    QFETCH(bool, startedIgnored);
    QFETCH(bool, endsBySignal);
    emulator::Config config;
    config.downloadGapMs = 300;
    config.paceReading = true; // the blocks take about a second
    emulator::EmulatedAdapter adapter(config);
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F.BIN"));
    const QByteArray bytes = image(16384);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    const auto signalThen = [signo, thenSignal](QProcess& process) {
        sendSignal(signo)(process);
        if (thenSignal) {
            QThread::msleep(1000);
            sendSignal(thenSignal)(process);
        }
    };
    const auto act = Moment(moment) == Moment::QuietTime
        ? once(adapter, is("AT&#Q6"), signalThen)
        : whenImageArrives(adapter, signalThen);
    const QStringList args = test::onDevice(adapter.slavePath(), {QStringLiteral("-y"), QStringLiteral("update"),
                                                                  QStringLiteral("--no-backup"), path});
    // --no-backup: the last line is the transfer's own (the backup is tested in tst_ravonelctl_backups).
    const test::ChildRun run =
        signo ? test::runRavonelctl(args, {.workDir = dir.path(),
                                           .whileRunning = act,
                                           .ignoredSignals = startedIgnored ? QList<int>{signo} : QList<int>{}})
              // "head" leaves after the first line; the shell gives ravonelctl's own exit status.
              : test::runChild(QStringLiteral("/bin/bash"),
                               QStringList{QStringLiteral("-c"),
                                           QStringLiteral("\"$0\" \"$@\" | head -n 1; exit ${PIPESTATUS[0]}"),
                                           QStringLiteral(RAVONELCTL_PATH)}
                                   + args,
                               {.workDir = dir.path(), .environment = test::ravonelctlClock()});

    // The adapter left download mode with the whole image.
    QCOMPARE(adapter.lastImage().size(), bytes.size());
    QCOMPARE(adapter.lastImage(), bytes);
    QVERIFY(!adapter.firmwareIncomplete());
    if (signo == 0) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(run.outLines().size(), 1);
        return;
    }
    QVERIFY2(run.outLines().contains(QStringLiteral("the adapter reported success; the firmware is updated")),
             qPrintable(run.outText()));
    const qsizetype notices =
        run.errText().count(QStringLiteral("the firmware transfer cannot be stopped safely; it ends in about "));
    if (!endsBySignal) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(notices, 0);
        return;
    }
    // One notice, the outcome as usual, then the signal ends the program.
    QCOMPARE(run.signal, signo);
    QCOMPARE(notices, 1);
}

void TestRavonelctlSignals::applyStopsAfterTheCommandInFlight()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.txt"));
    const QStringList listing = test::validListing(QStringLiteral("ROM Version V1.60"), 1.6f);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(listing.join(u'\n').toLatin1() + '\n');
    file.close();

    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("apply"), path}),
                            {.workDir = dir.path(), .whileRunning = once(adapter, writes, sendSignal(SIGINT))});
    QCOMPARE(run.signal, SIGINT); // a calling shell stops too
    const QByteArrayList written = linesFrom(adapter, writes);
    QVERIFY2(!written.isEmpty() && written.size() < listing.size() - 3, qPrintable(QString::number(written.size())));
    // The line names the last register the adapter got, and it was answered.
    static const QRegularExpression named(QStringLiteral("stopped by SIGINT .* the last register written is (\\S+) "));
    const QRegularExpressionMatch match = named.match(run.errText());
    QVERIFY2(match.hasMatch(), qPrintable(run.errText()));
    QVERIFY2(written.last().startsWith("AT" + match.captured(1).toLatin1()), written.last().constData());
    QCOMPARE(run.outLines().size(), written.size());
    QCOMPARE(run.errText().count(u'\n'), 1);
}

// A script's background job: Ctrl-C at the terminal is not for it.
void TestRavonelctlSignals::applyStartedWithSigintIgnoredGoesOn()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(test::validListing(QStringLiteral("ROM Version V1.60"), 1.6f).join(u'\n').toLatin1() + '\n');
    file.close();

    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("apply"), path}),
                            {.workDir = dir.path(),
                             .whileRunning = once(adapter, writes, sendSignal(SIGINT)),
                             .ignoredSignals = {SIGINT}});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    const QByteArrayList written = linesFrom(adapter, writes);
    QCOMPARE(run.outLines().size(), written.size());
    QVERIFY(!run.errText().contains(QStringLiteral("stopped")));
}

void TestRavonelctlSignals::resetStopsAfterTheCommandInFlight()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("reset"), QStringLiteral("--yes")}),
                            {.workDir = dir.path(), .whileRunning = once(adapter, is("AT&F"), sendSignal(SIGINT))});
    QCOMPARE(run.signal, SIGINT);
    QVERIFY2(run.errText().contains(QStringLiteral("stopped by SIGINT: the adapter was reset to its factory settings")),
             qPrintable(run.errText()));
    // The settings are not read again: a handful of lines at most, not the
    // full read of some 150 queries.
    const QByteArrayList afterReset = linesFrom(adapter, is("AT&F")).mid(1);
    QVERIFY2(afterReset.size() < 10, qPrintable(QString::number(afterReset.size())));
    QVERIFY(run.out.isEmpty());
}

namespace {
// Whether the terminal at path is in exclusive use (TIOCEXCL): an ordinary
// user cannot open it then; root can, and asks.
bool inExclusiveUse(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == EBUSY;
    int exclusive = 0;
    const bool asked = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0;
    ::close(fd);
    return asked && exclusive != 0;
}
} // namespace

// Outside the transfer and the writes a signal ends the program at once,
// after the port is closed, its exclusive use given up (the emulated adapter
// keeps its side open, so the terminal lives on) and its lock removed.
void TestRavonelctlSignals::readEndedBySigtermLeavesNoLock()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QTemporaryDir dir;
    const QString lock = link::portLockFile(adapter.slavePath());
    bool lockedDuringTheReads = false;
    bool exclusiveDuringTheReads = false;
    const auto queried = [](const QByteArray& line) { return line.endsWith('?'); };
    const test::ChildRun run =
        test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("read")}),
                            {.workDir = dir.path(), .whileRunning = once(adapter, queried, [&](QProcess& process) {
                                 lockedDuringTheReads = QFile::exists(lock);
                                 exclusiveDuringTheReads = inExclusiveUse(adapter.slavePath());
                                 sendSignal(SIGTERM)(process);
                             })});
    QVERIFY2(lockedDuringTheReads, qPrintable(lock));
    QVERIFY(exclusiveDuringTheReads);
    QCOMPARE(run.signal, SIGTERM);
    QVERIFY2(!QFile::exists(lock), qPrintable(lock));
    QVERIFY(!inExclusiveUse(adapter.slavePath()));
}

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlSignals)
#include "tst_ravonelctl_signals.moc"

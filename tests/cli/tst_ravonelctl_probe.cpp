// ravonelctl probe as a user runs it: a separate process on a real
// pseudo-terminal served by the emulated adapter.
#include "emulator/emulated_adapter.h"
#include "link/qt_serial_device.h"
#include "ravonelctl_run.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;

namespace {
// Result of one child run. out is trimmed so that a test can compare it with a whole line without
// the line ending; err is kept as it came.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// extraEnv holds NAME=VALUE entries added to the environment.
Run ravonelctl(const QStringList& args, const QString& workDir, bool withoutDisplay = false,
               const QStringList& extraEnv = {})
{
    test::ChildOptions options;
    options.workDir = workDir;
    options.withoutDisplay = withoutDisplay;
    options.environment = extraEnv;
    const test::ChildRun child = test::runRavonelctl(args, options);
    return {child.exitCode, child.outText().trimmed(), child.errText()};
}
} // namespace

// The slots that need an adapter start their own, and temporary folders are made afresh, so no
// state passes from one slot to the next. Several slots branch on the effective user, because root
// is not held back by file permissions: under root the child then runs as "nobody" to meet a real
// refusal.
class TestRavonelctlProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersInEachFraming_data();
    void answersInEachFraming();
    void portFromThePortFile();
    void portHeldByAnotherProcess();
    void staleLockIsNamed();
    void unusableLockFiles_data();
    void unusableLockFiles();
    void closedStandardDescriptorsAreNotTakenByThePort();
    void missingDevice();
    void permissionDenied();
    void helpAndVersionWithoutDisplay_data();
    void helpAndVersionWithoutDisplay();
    void relativeDevicePath_data();
    void relativeDevicePath();
    void relativePathIsNotLookedUpUnderDev();
    void portFileThatIsAFifo();
    void argumentAfterTheCommandIsRefused_data();
    void argumentAfterTheCommandIsRefused();
};

void TestRavonelctlProbe::answersInEachFraming_data()
{
    QTest::addColumn<bool>("echo");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<QString>("line");
    // verbose=1 stands for word codes and verbose=0 for digit codes, so the digits column and the
    // verbose field run opposite to each other.
    QTest::newRow("echo, word codes") << true << false << "port=1 outcome=answered baud=230400 deviceState=1 echo=1 verbose=1";
    QTest::newRow("echo, digit codes") << true << true << "port=1 outcome=answered baud=230400 deviceState=1 echo=1 verbose=0";
    QTest::newRow("no echo, word codes") << false << false << "port=1 outcome=answered baud=230400 deviceState=1 echo=0 verbose=1";
    QTest::newRow("no echo, digit codes") << false << true << "port=1 outcome=answered baud=230400 deviceState=1 echo=0 verbose=0";
}

void TestRavonelctlProbe::answersInEachFraming()
{
    QFETCH(bool, echo);
    QFETCH(bool, digits);
    QFETCH(QString, line);
    emulator::Config config;
    config.echo = echo;
    config.codes = digits ? emulator::CodeMode::Digit : emulator::CodeMode::Word;
    emulator::EmulatedAdapter adapter(config);
    QVERIFY(adapter.start());
    QTemporaryDir dir;
    // Both the device and the port are given on the command line, so the result does not hang on a
    // remembered port.
    const Run run = ravonelctl({"--com", "1=" + adapter.slavePath(), "--port", "1", "probe"}, dir.path());
    // Compares the complete output, so an extra line or field fails the test as well as a wrong
    // value.
    QCOMPARE(run.out, line);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFile::exists(dir.filePath("COMPORT.DAT"))); // probing remembers nothing
}

void TestRavonelctlProbe::portFromThePortFile()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY(adapter.start());
    QTemporaryDir dir;
    QFile file(dir.filePath("COMPORT.DAT"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // No --port is given below, and only COM7 is mapped to the adapter. An answer as port 7 shows
    // that the number was taken from this file.
    file.write("7\r\n");
    file.close();
    const Run run = ravonelctl({"--com", "7=" + adapter.slavePath(), "probe"}, dir.path());
    QVERIFY2(run.out.startsWith("port=7 outcome=answered"), qPrintable(run.out));
}

void TestRavonelctlProbe::portHeldByAnotherProcess()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY(adapter.start());
    link::QtSerialDevice holder;
    // The test process itself takes the port. holder must stay in scope until the child has
    // finished, or the port would be free again.
    QCOMPARE(holder.open(adapter.slavePath()), link::PortError::None);
    QTemporaryDir dir;
    const Run run = ravonelctl({"--com", "1=" + adapter.slavePath(), "--port", "1", "probe"}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("port=1 outcome=unusable"), qPrintable(run.out));
    QVERIFY2(run.err.contains("held by another program"), qPrintable(run.err));
    // The lock file names the holder: this test process.
    QVERIFY2(run.err.contains(QStringLiteral("process %1 (").arg(QCoreApplication::applicationPid())),
             qPrintable(run.err));
}

// A lock file left by a process that no longer runs, which this user may
// not remove (another user's file; here a folder this user may not write,
// and ravonelctl runs as "nobody" when the suite runs as root): named with
// its owner and the remedy, and marked by "ports".
void TestRavonelctlProbe::staleLockIsNamed()
{
    // Under root the child has to run as "nobody". Where that user cannot run the program the case
    // is skipped, since root could remove the file in spite of the folder's mode.
    if (::geteuid() == 0)
        if (const QString reason = test::whyNobodyCannotRun(QStringLiteral(RAVONELCTL_PATH)); !reason.isEmpty())
            QSKIP(qPrintable(reason));
    emulator::EmulatedAdapter adapter;
    QVERIFY(adapter.start());
    QTemporaryDir dir;
    const QString locks = dir.filePath("locks");
    QVERIFY(QDir().mkpath(locks));
    QProcess gone; // a process id that no longer runs
    gone.start(QStringLiteral("/bin/true"));
    QVERIFY(gone.waitForStarted());
    // Read while the process is known to have started: QProcess reports 0 as the id once the
    // process has finished.
    const qint64 deadPid = gone.processId();
    // Waiting also collects the ended process, so its id no longer belongs to anything, not even a
    // zombie.
    QVERIFY(gone.waitForFinished());
    QVERIFY(deadPid > 0);
    // mid(5) drops the leading "/dev/" and the remaining slashes become underscores: /dev/pts/4
    // gives LCK..pts_4. The program must derive the same name, or it would not look at this file.
    const QString lockName = "LCK.." + adapter.slavePath().mid(5).replace(u'/', u'_');
    QFile lock(locks + "/" + lockName);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // Process id, program name and host, one to a line. The first two come back in the message
    // checked below, as "process N (ravonel-setup)".
    lock.write(QByteArray::number(deadPid) + "\nravonel-setup\nhost\n");
    lock.close();
    // Removing a file needs write permission on its folder, not on the file, so it is the folder
    // that is made read-only. This must follow the creation of the lock, which an ordinary user
    // could not make afterwards.
    QCOMPARE(::chmod(QFile::encodeName(locks).constData(), 0555), 0);
    // QTemporaryDir creates its folder for the owner alone. Without this, "nobody" could not reach
    // the lock folder inside it.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const bool root = ::geteuid() == 0;
    // The terminal belongs to root here, so "nobody" must be let in. Otherwise the probe could
    // fail on the device's permissions and not on the lock.
    if (root)
        QCOMPARE(::chmod(QFile::encodeName(adapter.slavePath()).constData(), 0666), 0);

    const QStringList environment = test::ravonelctlClock() + QStringList{"RAVONEL_TEST_LOCK_DIR=" + locks};
    test::ChildOptions options{.workDir = dir.path(), .environment = environment};
    if (root)
        options.runAsNobody = true;
    const test::ChildRun run = test::runChild(
        QStringLiteral(RAVONELCTL_PATH), {"--com", "1=" + adapter.slavePath(), "--port", "1", "probe"}, options);
    // This process created the file, so its effective user is the owner to expect, even when the
    // child runs as "nobody".
    const QString owner = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errText().contains(QStringLiteral("the port's lock file is held by no running program: the lock "
                                                   "file %1/%2 (owner %3)")
                                        .arg(locks, lockName, owner)),
             qPrintable(run.errText()));
    // The number is filled in first, as %1, because the form of arg() that takes several values
    // accepts strings only. The second call then fills the lowest places left, %2 and %3.
    QVERIFY2(run.errText().contains(QStringLiteral("left by process %1 (ravonel-setup), which no longer runs; "
                                                   "remove it with: sudo rm %2/%3")
                                        .arg(deadPid)
                                        .arg(locks, lockName)),
             qPrintable(run.errText()));
    // The lock stops the probe before a single command line reaches the adapter.
    QVERIFY(adapter.commandLines().isEmpty());

    const test::ChildRun ports =
        test::runChild(QStringLiteral(RAVONELCTL_PATH), {"--com", "1=" + adapter.slavePath(), "ports"}, options);
    QCOMPARE(ports.exitCode, 0);
    // The first line is COM1, the port with the lock. value(0) yields an empty string if there was
    // no output, so the check fails cleanly instead of reading out of range.
    QVERIFY2(ports.outLines().value(0).endsWith(" stale lock"), qPrintable(ports.outText()));
    // An ordinary user needs write permission back, or QTemporaryDir could not delete the lock
    // file when dir goes out of scope.
    QCOMPARE(::chmod(QFile::encodeName(locks).constData(), 0755), 0);
}

// Whatever sits where the port's lock file goes, probe never waits on it.
// What names no running process is stale: removed where the folder lets
// it, else named with its path and the remedy. What is no regular file
// (put there by any user: the lock folder is world-writable) is named as
// what it is and left, and the adapter is not touched.
void TestRavonelctlProbe::unusableLockFiles_data()
{
    // An empty "named" column means that the lock is expected to be cleared away and the probe to
    // succeed. Otherwise it holds a part of the message that must appear.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("named");
    // Eight kinds in two folders give 16 rows. The four that are no regular file fail in both
    // folders; the four regular files fail only where the folder is read-only.
    for (const bool writable : {true, false}) {
        const char* folder = writable ? "writable folder" : "read-only folder";
        const auto row = [&](const char* kind, int code, const QString& named) {
            // addRow formats the row's name, for example "fifo, read-only folder".
            QTest::addRow("%s, %s", kind, folder) << QString::fromLatin1(kind) << writable << code << named;
        };
        row("fifo", 1, QStringLiteral("is a FIFO, not a lock; remove it with: sudo rm "));
        row("directory", 1, QStringLiteral("is a directory, not a lock; remove it with: sudo rm -r "));
        row("dangling link", 1, QStringLiteral("is a symbolic link, not a lock"));
        row("link to a text", 1, QStringLiteral("is a symbolic link, not a lock"));
        // In a writable folder nothing is named, since the probe removes such a file and goes on
        // with exit code 0.
        const QString noProcess = writable ? QString() : QStringLiteral("names no process; remove it with: sudo rm ");
        row("garbage", writable ? 0 : 1, noProcess);
        row("empty", writable ? 0 : 1, noProcess);
        row("negative pid", writable ? 0 : 1, noProcess);
        row("10 MB of x", writable ? 0 : 1, noProcess);
    }
}

void TestRavonelctlProbe::unusableLockFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, folderWritable);
    QFETCH(int, exitCode);
    QFETCH(QString, named);
    const bool root = ::geteuid() == 0;
    // Only the read-only rows need "nobody" under root, because the folder's mode would not stop
    // root from removing the file. The writable rows run as the user who runs the suite.
    if (root && !folderWritable)
        if (const QString reason = test::whyNobodyCannotRun(QStringLiteral(RAVONELCTL_PATH)); !reason.isEmpty())
            QSKIP(qPrintable(reason));
    emulator::EmulatedAdapter adapter;
    QVERIFY(adapter.start());
    QTemporaryDir dir;
    const QString locks = dir.filePath("locks");
    QVERIFY(QDir().mkpath(locks));
    // The same derivation as in staleLockIsNamed: /dev/pts/4 gives LCK..pts_4.
    const QString lockPath = locks + "/LCK.." + adapter.slavePath().mid(5).replace(u'/', u'_');
    const QByteArray native = QFile::encodeName(lockPath);
    // The file is closed when the lambda returns, so the content is on its way before the child
    // starts. Empty content still creates the file, since opening alone does that, and 0 bytes
    // written equals size 0.
    const auto write = [&](const QByteArray& content) {
        QFile file(lockPath);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    // The kinds must match the strings in the data function. One without a branch of its own ends
    // in the last else and is tested as 10 MB of x.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(lockPath));
    else if (kind == "dangling link")
        QVERIFY(QFile::link(dir.filePath("nothing"), lockPath));
    else if (kind == "link to a text") {
        // The target is a regular file that holds a number, as a lock might. The entry must still
        // be refused for being a link, whatever it leads to.
        QFile text(dir.filePath("text"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("12\n"));
        text.close();
        QVERIFY(QFile::link(text.fileName(), lockPath));
    } else if (kind == "garbage")
        QVERIFY(write("not a process\n"));
    else if (kind == "empty")
        QVERIFY(write({}));
    else if (kind == "negative pid")
        QVERIFY(write("-42\nminicom\n"));
    else
        QVERIFY(write(QByteArray(10 * 1024 * 1024, 'x')));
    // Done only after the entry has been made, since an ordinary user could create nothing in the
    // folder from here on.
    if (!folderWritable)
        QCOMPARE(::chmod(QFile::encodeName(locks).constData(), 0555), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    if (root)
        QCOMPARE(::chmod(QFile::encodeName(adapter.slavePath()).constData(), 0666), 0);
    test::ChildOptions options{.workDir = dir.path(),
                               .environment = test::ravonelctlClock() + QStringList{"RAVONEL_TEST_LOCK_DIR=" + locks}};
    options.runAsNobody = root && !folderWritable;
    const test::ChildRun run = test::runChild(
        QStringLiteral(RAVONELCTL_PATH), {"--com", "1=" + adapter.slavePath(), "--port", "1", "probe"}, options);
    ::chmod(QFile::encodeName(locks).constData(), 0755);
    // The folder was made writable again just before this, ahead of the checks: a failing check
    // returns at once, and dir could then not be cleaned up. QVERIFY2 is used so that a wrong exit
    // code shows the child's message.
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
    if (named.isEmpty()) {
        QVERIFY2(!QFileInfo::exists(lockPath) || QFileInfo(lockPath).size() < 100, "the stale lock was removed");
    } else {
        // The message must give the full path as well as the reason, because the user needs the
        // path for the remedy.
        QVERIFY2(run.errText().contains(QStringLiteral("the lock file ") + lockPath) && run.errText().contains(named),
                 qPrintable(run.errText()));
        // As the lock was not obtained, the adapter must not have received a command.
        QVERIFY(adapter.commandLines().isEmpty());
        const test::ChildRun ports =
            test::runChild(QStringLiteral(RAVONELCTL_PATH), {"--com", "1=" + adapter.slavePath(), "ports"}, options);
        // The probe left the entry in place, and "ports" reports it on the line of COM1.
        QVERIFY2(ports.outLines().value(0).endsWith(" stale lock"), qPrintable(ports.outText()));
    }
}

// Started with 0, 1 and 2 closed, the lock file and the port would take 1
// and 2 (Qt's event dispatcher takes 0): the message of a failed read would
// go to the adapter, which echoes it.
void TestRavonelctlProbe::closedStandardDescriptorsAreNotTakenByThePort()
{
    emulator::Config config;
    config.errorAt = 3; // the read fails while the port is open
    emulator::EmulatedAdapter adapter(config);
    QVERIFY(adapter.start());
    QTemporaryDir dir;
    // With sh -c, the argument after the script becomes $0 and the rest become "$@", so the
    // program's path and arguments need no quoting in the script. The redirections close
    // descriptors 0, 1 and 2 for the program.
    const test::ChildRun run = test::runChild(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\" <&- >&- 2>&-"), QStringLiteral(RAVONELCTL_PATH),
         QStringLiteral("--com"), QStringLiteral("1=") + adapter.slavePath(), QStringLiteral("--port"),
         QStringLiteral("1"), QStringLiteral("read")},
        {.workDir = dir.path(), .environment = test::ravonelctlClock()});
    // The program has no open output, so the exit code is the only direct sign that the read
    // failed.
    QCOMPARE(run.exitCode, 1);
    // Shows that the read got as far as the third command, where the error is set. If the program
    // had stopped earlier, the search of the trace below would prove nothing.
    QVERIFY(adapter.commandLines().size() >= 3);
    // A message written to a descriptor that the port had taken would arrive here as data
    // containing the program's name.
    for (const emulator::TraceEntry& entry : adapter.trace())
        QVERIFY2(!entry.data.contains("ravonelctl"), entry.data.constData());
}

void TestRavonelctlProbe::missingDevice()
{
    QTemporaryDir dir;
    // The path lies in a fresh folder and is never created, so the case does not depend on the
    // machine's own devices.
    const Run run = ravonelctl({"--com", "2=" + dir.filePath("ttyGone"), "--port", "2", "probe"}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("ttyGone: no such device"), qPrintable(run.err));
}

// A user the device refuses. As an ordinary user the emulator's terminal is
// made unreadable to its owner, where joining a group would not help; as
// root the program runs as "nobody" against a terminal of the group
// dialout, which it is told to join.
void TestRavonelctlProbe::permissionDenied()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY(adapter.start());
    // Both branches fill in these three, and the checks at the end are shared.
    QString err;
    int exitCode = -1;
    QString expected;
    if (::geteuid() != 0) {
        // Mode 0 refuses even the owner. The emulator has its side of the terminal open already,
        // so only the child is affected.
        QVERIFY(::chmod(QFile::encodeName(adapter.slavePath()).constData(), 0) == 0);
        QTemporaryDir dir;
        const Run run = ravonelctl({"--com", "1=" + adapter.slavePath(), "--port", "1", "probe"}, dir.path());
        err = run.err;
        exitCode = run.exitCode;
        // The message is expected to name the owner and not a group, as no group has access with
        // this mode.
        expected = QStringLiteral("permission denied (owner ");
    } else {
        const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
        if (runuser.isEmpty())
            QSKIP("needs runuser to act as another user");
        if (const QString reason = test::whyNobodyCannotRun(QStringLiteral(RAVONELCTL_PATH)); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        // getgrnam returns null for an unknown group; otherwise the result points to storage that
        // a later call may overwrite, so it is used without delay.
        const group* dialout = ::getgrnam("dialout");
        if (!dialout)
            QSKIP("needs the group dialout");
        const QByteArray slave = QFile::encodeName(adapter.slavePath());
        // With owner root, group dialout and mode 0660, a user outside the group gets no access,
        // while joining the group would give it. That is what makes the advice in the message
        // true.
        QVERIFY(::chown(slave.constData(), 0, dialout->gr_gid) == 0);
        QVERIFY(::chmod(slave.constData(), 0660) == 0);
        QProcess process;
        // The root folder can be entered by "nobody", which is not certain of the folder the suite
        // was started in.
        process.setWorkingDirectory(QStringLiteral("/"));
        // The "--" ends runuser's own options, so that --com and --port go to ravonelctl.
        process.start(runuser, {"-u", "nobody", "--", RAVONELCTL_PATH, "--com", "1=" + adapter.slavePath(), "--port",
                                "1", "probe"});
        // Gives up after 30 seconds, so a child that hangs fails the test instead of stalling the
        // suite.
        QVERIFY(process.waitForFinished(30000));
        err = QString::fromLocal8Bit(process.readAllStandardError());
        exitCode = process.exitCode();
        expected = QStringLiteral("permission denied; add your user to the group 'dialout'");
    }
    QCOMPARE(exitCode, 1);
    QVERIFY2(err.contains(expected), qPrintable(err));
}

void TestRavonelctlProbe::helpAndVersionWithoutDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("help") << "--help" << "Usage: ravonelctl";
    // The space after the name matters. The output is trimmed, so the bare name alone would not
    // match and something has to follow it.
    QTest::newRow("version") << "--version" << "ravonelctl ";
}

void TestRavonelctlProbe::helpAndVersionWithoutDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    // No adapter and no device path are given: both options must work with neither a display nor a
    // port.
    const Run run = ravonelctl({option}, QDir::tempPath(), true);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(expected));
}

// A relative device path means the working directory: a link there to the
// adapter's terminal is found, by option and by environment alike.
void TestRavonelctlProbe::relativeDevicePath_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("env");
    QTest::newRow("--com") << QStringList{"--com", "1=adapter", "--port", "1", "probe"} << QStringList{};
    // In the joined form the first "=" ends the option's name, and the second separates the COM
    // number from the path.
    QTest::newRow("--com, below") << QStringList{"--com=1=links/adapter", "--port", "1", "probe"} << QStringList{};
    QTest::newRow("RAVONEL_COM1") << QStringList{"--port", "1", "probe"} << QStringList{"RAVONEL_COM1=adapter"};
}

void TestRavonelctlProbe::relativeDevicePath()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, env);
    emulator::EmulatedAdapter adapter;
    QVERIFY(adapter.start());
    QTemporaryDir dir;
    // The link is found only if "adapter" is taken relative to the child's working folder, which
    // is dir and not that of the test.
    QVERIFY(QFile::link(adapter.slavePath(), dir.filePath("adapter")));
    QVERIFY(QDir(dir.path()).mkdir("links"));
    QVERIFY(QFile::link(adapter.slavePath(), dir.filePath("links/adapter")));
    const Run run = ravonelctl(args, dir.path(), false, env);
    QVERIFY2(run.out.startsWith("port=1 outcome=answered"), qPrintable(run.out + run.err));
    QCOMPARE(run.exitCode, 0);
}

// A regular file named like a device in the working directory is that file,
// not the device of the same name under /dev.
void TestRavonelctlProbe::relativePathIsNotLookedUpUnderDev()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("ttyS0"));
    // Opening for writing creates an empty regular file, which is all the case needs.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const Run run = ravonelctl({"--com", "1=ttyS0", "--port", "1", "probe"}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("port=1 outcome=unusable"), qPrintable(run.out));
    // The message gives the absolute path in the working folder, which shows which of the two
    // candidates was tried.
    QVERIFY2(run.err.contains(dir.filePath("ttyS0") + ": not a serial device"), qPrintable(run.err));
}

// A FIFO named "COMPORT.DAT" counts as no file: port 1, and no hang.
void TestRavonelctlProbe::portFileThatIsAFifo()
{
    emulator::EmulatedAdapter adapter;
    QVERIFY(adapter.start());
    QTemporaryDir dir;
    // Opening a FIFO to read normally blocks until a writer comes, and none does here. Mode 0600
    // lets the user open it, so no refusal hides the hang this case looks for.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("COMPORT.DAT")).constData(), 0600), 0);
    const Run run = ravonelctl({"--com", "1=" + adapter.slavePath(), "probe"}, dir.path());
    // Without a usable port file and without --port, the program falls back to port 1, the port
    // mapped to the adapter.
    QVERIFY2(run.out.startsWith("port=1 outcome=answered"), qPrintable(run.out + run.err));
    QCOMPARE(run.exitCode, 0);
}

void TestRavonelctlProbe::argumentAfterTheCommandIsRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("read 3") << QStringList{"read", "3"};
    // Options are still accepted after the command, so "--port 2" passes and only "now" is
    // refused. In both rows the refused word is the last one, which the check relies on.
    QTest::newRow("probe, options after") << QStringList{"probe", "--port", "2", "now"};
}

void TestRavonelctlProbe::argumentAfterTheCommandIsRefused()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    // COM1 and COM2 lead to a path that does not exist, so if the argument were accepted by
    // mistake the program would not touch a real device.
    const Run run = ravonelctl(QStringList{"--com", "1=" + dir.filePath("none"), "--com", "2=" + dir.filePath("none")}
                                   + args,
                               dir.path());
    // Exit code 2 shows that the command line was refused; a missing device would have given 1.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("unexpected argument '" + args.last() + "'") && run.err.contains("Try 'ravonelctl --help'."),
             qPrintable(run.err));
}

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlProbe)
#include "tst_ravonelctl_probe.moc"

// The traffic trace as a user names it on the command line: a trace that
// cannot be opened is a mistake on the command line and nothing is sent; a
// trace that fails later is given up with one warning.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include "test_registry.h"

using namespace ravonel;

class TestRavonelctlTrace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void traceThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("name"); // in the test's directory
        QTest::addColumn<bool>("byEnvironment");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO without a reader") << "fifo" << false << "it is a FIFO that no program reads";
        QTest::newRow("FIFO from the environment") << "fifo" << true << "it is a FIFO that no program reads";
        QTest::newRow("directory") << "." << false << "Is a directory";
        QTest::newRow("missing directory") << "no/such/trace.txt" << true << "No such file or directory";
    }
    void traceThatCannotBeOpened()
    {
        QFETCH(QString, name);
        QFETCH(bool, byEnvironment);
        QFETCH(QString, reason);
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
        const QString path = dir.filePath(name);
        const QStringList trace = byEnvironment ? QStringList() : QStringList{"--trace", path};
        const test::ChildRun run = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), trace + QStringList{"probe"}),
            {.workDir = dir.path(),
             .environment = byEnvironment ? QStringList{"RAVONEL_TRACE=" + path} : QStringList(),
             .timeoutMs = 30000});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errText().contains("the trace file " + path + " cannot be opened: " + reason),
                 qPrintable(run.errText()));
        QVERIFY(run.out.isEmpty()); // no "outcome=unusable": the port was never tried
        QVERIFY(adapter.commandLines().isEmpty());
    }

    // A full disk: the command does its work, one warning says the trace
    // stopped.
    void traceOnAFullDevice()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), {"--trace", "/dev/full", "store"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 0);
        const QStringList errors = run.errText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("ravonelctl: the trace to /dev/full stopped: No space left on device"),
                 qPrintable(errors.first()));
        QCOMPARE(adapter.commandLines().last(), QByteArray("AT$S"));
    }

    // Watching a session live on standard error.
    void traceOnStandardError()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), {"--trace", "/dev/stderr", "store"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errText().contains(" send \"AT$S\\r\"\n"), qPrintable(run.errText()));
        QVERIFY2(run.errText().endsWith(" close\n"), qPrintable(run.errText()));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlTrace)
#include "tst_ravonelctl_trace.moc"

// The desktop program with a trace that cannot be opened: refused like any
// other bad argument, before a window or the port.
#include "child_process.h"
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include "test_registry.h"

using namespace ravonel;

// Each row starts the desktop program with a trace path that cannot be written and expects exit
// code 2 and a message naming the path and the reason.
class TestAppTrace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void traceThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byEnvironment");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO without a reader") << "fifo" << false << "it is a FIFO that no program reads";
        QTest::newRow("FIFO from the environment") << "fifo" << true << "it is a FIFO that no program reads";
        QTest::newRow("directory") << "." << false << "Is a directory";
    }
    void traceThatCannotBeOpened()
    {
        QFETCH(QString, name);
        QFETCH(bool, byEnvironment);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The FIFO is made for each row in a fresh folder, also for the directory row, which does
        // not use it. Nobody opens its reading end, so a plain blocking open for writing would
        // hang until the time limit below.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
        // The name "." makes the path the temporary folder itself.
        const QString path = dir.filePath(name);
        QStringList environment{"QT_QPA_PLATFORM=offscreen", "RAVONEL_COM1=" + dir.filePath("no-port")};
        if (byEnvironment)
            environment << "RAVONEL_TRACE=" + path;
        // The path goes in one way per row, by option or by environment, never by both.
        const test::ChildRun run = test::runChild(
            QStringLiteral(RAVONEL_SETUP_PATH), byEnvironment ? QStringList() : QStringList{"--trace", path},
            {.workDir = dir.path(), .environment = environment, .timeoutMs = 30000});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errText().contains("ravonel-setup: the trace file " + path + " cannot be opened: " + reason),
                 qPrintable(run.errText()));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestAppTrace)
#include "tst_app_trace.moc"

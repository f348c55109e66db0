// The desktop program and its serial port's lock: SIGTERM at the main menu
// (a logout, kill) gives the port and its lock back, and a lock left by a
// process that no longer runs is named in the port message.
#include "child_process.h"
#include "emulator/emulated_adapter.h"
#include "link/port_lock.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include "test_registry.h"

using namespace ravonel;

class TestAppCleanEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sigtermAtTheMainMenuLeavesNoLock()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const QString lock = link::portLockFile(adapter.slavePath());
        bool lockedAtTheMenu = false;
        // The main menu shows once the settings are read: the adapter then
        // hears nothing more.
        const test::ChildRun run = test::runChild(
            QStringLiteral(RAVONEL_SETUP_PATH), {},
            {.workDir = dir.path(),
             .environment = {"QT_QPA_PLATFORM=offscreen", "RAVONEL_COM1=" + adapter.slavePath()},
             .timeoutMs = 120000,
             .whileRunning = [&](QProcess& process) {
                 qsizetype heard = -1;
                 for (int quiet = 0; quiet < 6 && process.state() != QProcess::NotRunning;) {
                     QThread::msleep(500);
                     const qsizetype now = adapter.commandsHandled();
                     quiet = now == heard && now > 20 ? quiet + 1 : 0;
                     heard = now;
                 }
                 lockedAtTheMenu = QFile::exists(lock);
                 ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
             }});
        QVERIFY2(lockedAtTheMenu, qPrintable(lock + "\n" + run.errText()));
        QCOMPARE(run.signal, SIGTERM);
        QVERIFY2(!QFile::exists(lock), qPrintable(lock));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestAppCleanEnd)
#include "tst_app_clean_end.moc"

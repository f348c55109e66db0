// What ravonelctl reset says when the reset does not end with the adapter
// read anew: refused, unanswered, cut off, or back in the unfinished-update
// state.
#include "emulator/emulated_adapter.h"
#include "pty_peer.h"
#include "ravonelctl_run.h"
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include "test_registry.h"

using namespace ravonel;

// Each case runs "reset" in a child process with the confirmation and the backup switched off, so
// that the traffic is only the probe and the reset. The first test takes its faults from the
// emulated adapter's configuration; the second scripts the answers itself, because the adapter
// must identify itself differently before and after the reset. A failed reset must end with exit
// code 1, nothing on standard output and the reason on standard error.
class TestRavonelctlReset : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resetCommandFailures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // The wording follows what can be known: a refusal proves that nothing changed, while
        // silence or a hang-up leaves open whether the reset took place.
        QTest::newRow("ERROR") << "error" << "the adapter refused the reset (AT&F); nothing changed";
        QTest::newRow("no answer") << "silent"
                                   << "the adapter did not answer the reset (AT&F); whether it was reset is not known";
        QTest::newRow("hang-up") << "hangup"
                                 << "the line hung up during the reset (AT&F); whether the adapter was reset is not "
                                    "known";
    }
    void resetCommandFailures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        emulator::Config config;
        if (fault == QLatin1String("error"))
            config.errorOn.insert("AT&F");
        if (fault == QLatin1String("silent"))
            config.silentOn.insert("AT&F");
        if (fault == QLatin1String("hangup"))
            config.hangupAfter = 2; // the probe's ATI3, then AT&F
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), {"reset", "--yes", "--no-backup"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
        QVERIFY(run.out.isEmpty());
        // The exact list shows that the reset was sent once, was not repeated after the fault, and
        // was followed by no further command.
        QCOMPARE(adapter.commandLines(), (QByteArrayList{"ATI3", "AT&F"}));
    }

    // "AT&F" answered, and the adapter identifies itself as one whose
    // firmware update did not complete: no success, and the way out named.
    void unfinishedUpdateAfterTheReset()
    {
        test::PtyPeer peer;
        QVERIFY(peer.ok());
        // Set by the responder and read by the test body; being atomic, it may be used from
        // different threads.
        std::atomic<bool> reset{false};
        peer.setResponder([&reset](const QByteArray& line) -> QByteArray {
            // Comparing the end of the line tolerates bytes that arrive ahead of the command.
            if (line.endsWith("AT&F\r")) {
                reset = true;
                return "\r\nOK\r\n";
            }
            // The same question gets V1.60 before the reset and V0.00 after it, so the program can
            // notice the change only by identifying the adapter again.
            if (line.endsWith("ATI3\r"))
                return reset ? "\r\nATI3 = ROM Version V0.00\r\n\r\nOK\r\n"
                             : "\r\nATI3 = ROM Version V1.60\r\n\r\nOK\r\n";
            return "\r\nERROR\r\n";
        });
        QTemporaryDir dir;
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(peer.slavePath(), {"reset", "--yes", "--no-backup"}), {.workDir = dir.path()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.errText().contains("after the reset (AT&F) the adapter reports an unfinished firmware update")
                     && run.errText().contains("ravonelctl update FILE"),
                 qPrintable(run.errText()));
        // Proves that the reset command did arrive, so the message cannot stem from the first
        // identification.
        QVERIFY(reset);
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlReset)
#include "tst_ravonelctl_reset.moc"

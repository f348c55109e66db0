// One fault, one sentence: every command that opens the adapter's session
// words a silent port, a missing device and an unfinished update the same way.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

// Three faults times five commands, less the one pair that is no fault, give 14 rows. Each expects
// a sentence built from the fault and the device alone, so a command with its own wording fails.
class TestRavonelctlSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameFaultSameSentence_data();
    void sameFaultSameSentence();
};

void TestRavonelctlSession::sameFaultSameSentence_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("command");
    // The first member names the row, the second holds the arguments. IMAGE stands for a path that
    // exists only once the test runs. --yes keeps update and reset from stopping at their question
    // before they reach the adapter.
    const QList<std::pair<const char*, QStringList>> commands{
        {"read", {"read"}},
        {"store", {"store"}},
        {"update", {"--yes", "update", "--no-backup", "IMAGE"}},
        {"reset", {"--yes", "reset"}},
        {"log", {"log"}},
    };
    for (const char* fault : {"silent port", "missing device", "unfinished update"}) {
        for (const auto& [name, command] : commands) {
            // An unfinished update is what update mends: it goes on.
            if (QByteArray(fault) == "unfinished update" && QByteArray(name) == "update")
                continue;
            QTest::addRow("%s, %s", fault, name) << QString::fromLatin1(fault) << command;
        }
    }
}

void TestRavonelctlSession::sameFaultSameSentence()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, command);
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("F.BIN"));
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(test::sampleImage(1100));
    file.close();
    // Changes the update command alone; no other command contains the word. The image is real and
    // readable, so update cannot fail over its file before it meets the fault under test.
    command.replaceInStrings(QStringLiteral("IMAGE"), image);

    emulator::Config config;
    // Without an answer to ATI3 the adapter is not recognised at any speed, although its device
    // opens. For the missing device the emulator runs unchanged and the command is pointed at
    // another path.
    if (fault == QLatin1String("silent port"))
        config.silentOn.insert("ATI3");
    if (fault == QLatin1String("unfinished update"))
        config.romText = "ROM Version V0.00";
    emulator::EmulatedAdapter adapter(config);
    QVERIFY(adapter.start());
    const QString device =
        fault == QLatin1String("missing device") ? dir.filePath(QStringLiteral("ttyGone")) : adapter.slavePath();
    const QString expected = fault == QLatin1String("silent port")
        ? QStringLiteral("no adapter answered on COM1 (%1) at any speed").arg(device)
        : fault == QLatin1String("missing device")
        ? QStringLiteral("COM1: %1: no such device").arg(device)
        : QStringLiteral("the adapter on COM1 (%1) reports an unfinished firmware update; finish the update first")
              .arg(device);

    const test::ChildRun run = test::runRavonelctl(test::onDevice(device, command), {.workDir = dir.path()});
    QCOMPARE(run.exitCode, 1);
    // The whole of standard error is compared, so a second message or a leftover progress line
    // fails as well.
    QCOMPARE(run.errText(), QStringLiteral("ravonelctl: ") + expected + QLatin1Char('\n'));
    // Matters for the update rows: with a silent or missing adapter no firmware may have been
    // transferred.
    QVERIFY(adapter.lastImage().isEmpty());
}

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlSession)
#include "tst_ravonelctl_session.moc"

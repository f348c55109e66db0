// The desktop program's transfer in a process of its own: it outlives the
// window's process, and keeps every other program off the port meanwhile.
#include "emulator/emulated_adapter.h"
#include "link/update_record.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include "update_notes.h"
#include "test_registry.h"

using namespace ravonel;

namespace {
emulator::Config downloadConfig()
{
    emulator::Config config;
    config.downloadGapMs = 300;
    return config;
}

bool imageEnded(const QList<emulator::TraceEntry>& trace)
{
    return std::any_of(trace.begin(), trace.end(),
                       [](const emulator::TraceEntry& e) { return e.data.startsWith("image ends"); });
}

// Runs `act` once the adapter has taken `bytes` image bytes.
std::function<void(QProcess&)> afterImageBytes(const emulator::EmulatedAdapter& adapter, qint64 bytes,
                                               std::function<void(QProcess&)> act)
{
    return [&adapter, bytes, act](QProcess& process) {
        const bool reached = adapter.waitForTrace(
            [bytes](const QList<emulator::TraceEntry>& trace) {
                qint64 received = 0;
                for (const emulator::TraceEntry& e : trace)
                    if (e.kind == emulator::TraceEntry::Kind::Image)
                        received += e.number;
                return received >= bytes;
            },
            60000);
        if (reached)
            act(process);
    };
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestTransferProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void windowProcessKilledDuringTheBlocks();
    void portOfARunningUpdateIsNotProbed();

private:
    QString writeImage(const QByteArray& bytes);
    std::unique_ptr<QTemporaryDir> dir;
    QStringList environment;
};

void TestTransferProcess::init()
{
    dir = std::make_unique<QTemporaryDir>();
    environment = test::ravonelctlClock() << QStringLiteral("XDG_STATE_HOME=") + dir->filePath(QStringLiteral("state"));
}

QString TestTransferProcess::writeImage(const QByteArray& bytes)
{
    const QString path = dir->filePath(QStringLiteral("F.BIN"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// SIGKILL to the window's process in the middle of the blocks, as a killed
// display server or a dropped session ends it: the transfer process goes
// on, the adapter receives the whole image and the outcome is kept.
void TestTransferProcess::windowProcessKilledDuringTheBlocks()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = test::sampleImage(8 * 512);
    const QString path = writeImage(bytes);

    const test::ChildRun run = test::runChild(
        QStringLiteral(TRANSFER_WINDOW_HOST_PATH), {adapter.slavePath(), path, QStringLiteral(RAVONELCTL_PATH)},
        {.workDir = dir->path(),
         .environment = environment,
         .whileRunning = afterImageBytes(adapter, 1024, [](QProcess& p) { ::kill(pid_t(p.processId()), SIGKILL); })});
    QCOMPARE(run.signal, SIGKILL);
    QVERIFY(adapter.lastImage().isEmpty()); // killed before the image ended

    QVERIFY(adapter.waitForTrace(imageEnded, 60000));
    QCOMPARE(adapter.lastImage(), bytes);
    QVERIFY(!adapter.firmwareIncomplete());
    const QString result = test::updateResultPath(dir->filePath(QStringLiteral("state")), adapter.slavePath());
    QTRY_VERIFY_WITH_TIMEOUT(readFile(result).startsWith("result=succeeded\nblocks=8\nbytes=4096\n"), 20000);
}

// While "ravonelctl update" owns the port, another program is told so,
// with the process's id, and sends the adapter nothing.
void TestTransferProcess::portOfARunningUpdateIsNotProbed()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = test::sampleImage(4 * 512);
    const QString path = writeImage(bytes);

    test::ChildRun probe;
    qsizetype commandsBefore = -1;
    qsizetype commandsAfterProbe = -2;
    const test::ChildRun update = test::runRavonelctl(
        test::onDevice(adapter.slavePath(), {QStringLiteral("--yes"), QStringLiteral("update"), path}),
        {.workDir = dir->path(),
         .environment = environment,
         .whileRunning = afterImageBytes(adapter, 512, [&](QProcess& p) {
             commandsBefore = adapter.commandLines().size();
             probe = test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("probe")}),
                                         {.workDir = dir->path(), .environment = environment});
             probe.err += " pid " + QByteArray::number(p.processId());
             commandsAfterProbe = adapter.commandLines().size();
         })});
    QVERIFY2(update.exitCode == 0, qPrintable(update.errText()));
    QCOMPARE(adapter.lastImage(), bytes);

    QCOMPARE(probe.exitCode, 1);
    const QString pid = probe.errText().section(QStringLiteral(" pid "), -1);
    QVERIFY2(probe.errText().contains(QStringLiteral("a firmware update is running (process %1)").arg(pid)),
             qPrintable(probe.errText()));
    QCOMPARE(commandsAfterProbe, commandsBefore);
    // The note went with the update: the port is free again.
    QVERIFY(!QFile::exists(test::updateNotePath(dir->filePath(QStringLiteral("state")), adapter.slavePath())));
}

RAVONEL_TEST_MAIN(TestTransferProcess)
#include "tst_transfer_process.moc"

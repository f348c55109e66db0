// The desktop program's transfer in a process of its own: it outlives the
// window's process, and keeps every other program off the port meanwhile.
#include "emulator/emulated_adapter.h"
#include "link/update_record.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QDir>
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
    void portOfARunningUpdateIsNotProbed_data();
    void portOfARunningUpdateIsNotProbed();
    void killedTransferIsRecordedAsCut();
    void unwritableStateFolderStopsNothing();
    void transferThatCannotStartSaysWhy();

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
// with the process's id and its note, and sends the adapter nothing; a
// second update on the port touches nothing of the first's either.
void TestTransferProcess::portOfARunningUpdateIsNotProbed_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("probe") << "probe";
    QTest::newRow("second update") << "update";
}

void TestTransferProcess::portOfARunningUpdateIsNotProbed()
{
    QFETCH(QString, second);
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = test::sampleImage(4 * 512);
    const QString path = writeImage(bytes);
    const QString note = test::updateNotePath(dir->filePath(QStringLiteral("state")), adapter.slavePath());
    const QStringList secondCommand = second == QLatin1String("probe")
        ? QStringList{QStringLiteral("probe")}
        : QStringList{QStringLiteral("--yes"), QStringLiteral("update"), path};

    test::ChildRun other;
    qsizetype commandsBefore = -1;
    qsizetype commandsAfterOther = -2;
    QByteArray noteBefore;
    QByteArray noteAfter;
    const test::ChildRun update = test::runRavonelctl(
        test::onDevice(adapter.slavePath(), {QStringLiteral("--yes"), QStringLiteral("update"), path}),
        {.workDir = dir->path(),
         .environment = environment,
         .whileRunning = afterImageBytes(adapter, 512, [&](QProcess& p) {
             commandsBefore = adapter.commandLines().size();
             noteBefore = readFile(note);
             other = test::runRavonelctl(test::onDevice(adapter.slavePath(), secondCommand),
                                         {.workDir = dir->path(), .environment = environment});
             noteAfter = readFile(note);
             other.err += " pid " + QByteArray::number(p.processId());
             commandsAfterOther = adapter.commandLines().size();
         })});
    QVERIFY2(update.exitCode == 0, qPrintable(update.errText()));
    QCOMPARE(adapter.lastImage(), bytes);

    QCOMPARE(other.exitCode, 1);
    const QString pid = other.errText().section(QStringLiteral(" pid "), -1);
    QVERIFY2(other.errText().contains(QStringLiteral("a firmware update is running (process %1)").arg(pid))
                 && other.errText().contains(note),
             qPrintable(other.errText()));
    QCOMPARE(commandsAfterOther, commandsBefore);
    QVERIFY(noteBefore.startsWith("pid=" + pid.toLatin1() + '\n'));
    QCOMPARE(noteAfter, noteBefore);
    // The note went with the update: the port is free again.
    QVERIFY(!QFile::exists(note));
}

// The transfer process killed during the blocks: the window's program
// keeps "result=cut" for the device over the older success and removes
// the dead process's note.
void TestTransferProcess::killedTransferIsRecordedAsCut()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QString state = dir->filePath(QStringLiteral("state"));
    const QString result = test::updateResultPath(state, adapter.slavePath());
    const QString note = test::updateNotePath(state, adapter.slavePath());
    QVERIFY(QDir().mkpath(QFileInfo(result).path()));
    QFile older(result);
    QVERIFY(older.open(QIODevice::WriteOnly) && older.write("result=succeeded\n"));
    older.close();
    const QString path = writeImage(test::sampleImage(8 * 512));

    const test::ChildRun run = test::runChild(
        QStringLiteral(TRANSFER_WINDOW_HOST_PATH), {adapter.slavePath(), path, QStringLiteral(RAVONELCTL_PATH)},
        {.workDir = dir->path(),
         .environment = environment,
         .whileRunning = afterImageBytes(adapter, 1024, [&](QProcess&) {
             const QByteArray pid = readFile(note).split('\n').value(0).mid(4);
             QVERIFY(pid.toLongLong() > 0);
             ::kill(pid_t(pid.toLongLong()), SIGKILL);
         })});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(readFile(result).startsWith("result=cut\n"), readFile(result).constData());
    QVERIFY(readFile(result).contains("the firmware may be incomplete"));
    QVERIFY(!QFile::exists(note));
}

// A state folder that cannot be made (XDG_STATE_HOME a file): the window's
// transfer runs all the same, its output to nowhere, and one message names
// the log that could not be written; no "ATｺﾏﾝﾄﾞｴﾗｰ".
void TestTransferProcess::unwritableStateFolderStopsNothing()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QByteArray bytes = test::sampleImage(2 * 512);
    const QString path = writeImage(bytes);
    QFile blocker(dir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const test::ChildRun run = test::runChild(
        QStringLiteral(TRANSFER_WINDOW_HOST_PATH), {adapter.slavePath(), path, QStringLiteral(RAVONELCTL_PATH)},
        {.workDir = dir->path(),
         .environment = test::ravonelctlClock() << QStringLiteral("XDG_STATE_HOME=") + blocker.fileName()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.outText() + run.errText()));
    QCOMPARE(adapter.lastImage(), bytes);
    const QStringList messages =
        QString::fromUtf8(run.out).split(u'\n').filter(QRegularExpression(QStringLiteral("^message=")));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("update.log を書き込めませんでした"))
                 && messages.first().contains(QStringLiteral("Not a directory")),
             qPrintable(messages.first()));
}

// No transfer program to start: the window says so with the reason; the
// adapter was never asked, so no "ATｺﾏﾝﾄﾞｴﾗｰ".
void TestTransferProcess::transferThatCannotStartSaysWhy()
{
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QString path = writeImage(test::sampleImage(512));
    const test::ChildRun run = test::runChild(
        QStringLiteral(TRANSFER_WINDOW_HOST_PATH), {adapter.slavePath(), path, dir->filePath(QStringLiteral("none"))},
        {.workDir = dir->path(), .environment = environment});
    QCOMPARE(run.exitCode, 1);
    const QStringList messages =
        QString::fromUtf8(run.out).split(u'\n').filter(QRegularExpression(QStringLiteral("^message=")));
    QCOMPARE(messages, QStringList{QStringLiteral("message=バージョンアップの処理を開始できませんでした。|"
                                                  "（No such file or directory）")});
    QVERIFY(adapter.lastImage().isEmpty());
}

RAVONEL_TEST_MAIN(TestTransferProcess)
#include "tst_transfer_process.moc"

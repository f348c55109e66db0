// The firmware transfer on the wire, on a scripted port and a virtual clock.
#include "link/at_exchange.h"
#include "link/connection.h"
#include "link_fixture.h"
#include "update/firmware_image.h"
#include "update/firmware_transfer.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;
using update::FirmwareTransfer;
using update::TransferResult;
using update::TransferStage;

namespace {

const QByteArray downloadCommand = "AT&#Q6\r";
const QByteArray wordOk = "\r\nOK\r\n";
const QByteArray wordError = "\r\nERROR\r\n";

// Image bytes without CR, so that no part of the image reads as a line.
QByteArray image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('A' + i % 26);
    return bytes;
}

// Notes what the transfer shows and, after the last block, lets the
// adapter answer with the final result.
struct Observer final : update::TransferObserver {
    void stageReached(TransferStage stage) override
    {
        stages << stage;
        if (onStage)
            onStage(stage);
    }
    void blockStarting(int percent, qint64, qint64) override
    {
        percents << percent;
        queuedAtBlockStart << port->queuedBytes();
        if (percents.size() == 1) {
            stateAtFirstBlock = session->deviceState();
            firstBlockAt = clock->elapsed;
        }
    }
    void blockWritten(qint64 sent, qint64 total) override
    {
        if (afterBytes && sent == afterBytes)
            port->feed(afterBytesReply, afterBytesReplyAfter);
        if (sent == total)
            port->feed(finalReply, finalReplyAfter);
    }

    test::VirtualClock* clock = nullptr;
    test::ScriptedPort* port = nullptr;
    const link::AdapterSession* session = nullptr;
    QList<TransferStage> stages;
    std::function<void(TransferStage)> onStage;
    QList<int> percents;
    QList<qint64> queuedAtBlockStart; // bytes of earlier blocks not yet on the line
    std::optional<link::DeviceState> stateAtFirstBlock;
    double firstBlockAt = -1;
    QByteArray finalReply = wordOk;
    double finalReplyAfter = 0.5; // seconds after the last block has left
    qint64 afterBytes = 0; // after so many bytes, afterBytesReply arrives
    QByteArray afterBytesReply;
    double afterBytesReplyAfter = 0; // seconds after that block has left
};

// The open port at the connected time-outs, the adapter answering the
// download-mode command with `answer`.
struct Rig : test::LinkFixture {
    explicit Rig(const QByteArray& answer = wordOk)
    {
        serial.setTimeouts(0, 10000);
        exchange.setFraming({.echo = false, .wordCodes = true});
        port.respond = [this, answer](const QByteArray& line) {
            if (line == downloadCommand)
                commandAt = clock.elapsed;
            return line == downloadCommand ? answer : QByteArray();
        };
        observer.clock = &clock;
        observer.port = &port;
        observer.session = &link;
    }
    update::TransferOutcome run(const QByteArray& bytes)
    {
        FirmwareTransfer transfer(link, observer);
        return transfer.run(bytes);
    }
    // The write calls after the seven one-byte writes of the command.
    QList<QByteArray> blocks() const { return port.writeCalls.mid(downloadCommand.size()); }

    Observer observer;
    double commandAt = -1;
};

} // namespace

class TestFirmwareTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blocksAndPercentages_data();
    void blocksAndPercentages();
    void answerToTheDownloadCommand_data();
    void answerToTheDownloadCommand();
    void answerThatNeverEndsIsGivenUp_data();
    void answerThatNeverEndsIsGivenUp();
    void quietTimeCountsFromTheEndOfTheAnswer();
    void byteFromTheAdapterStopsBeforeTheNextBlock_data();
    void byteFromTheAdapterStopsBeforeTheNextBlock();
    void finalReplyDecides_data();
    void finalReplyDecides();
    void stalledBlockFailsAfterTheStallLimit();
    void blockIsWrittenWhenTheOutputHasDrained();
    void heldLineFailsTheFirstBlockAfterTheStallLimit();
    void byteFromTheAdapterWhileABlockDrainsStopsTheNext();
    void failureDiscardsTheQueuedOutput_data();
    void failureDiscardsTheQueuedOutput();
    void windowsKeptAliveThroughoutTheTransfer();
    void commandNotWritten();
    void emptyImageSendsNothing();
    void fileProblems_data();
    void fileProblems();
    void imageIsTheFileAsRead();
};

void TestFirmwareTransfer::blocksAndPercentages_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("blockSizes");
    QTest::addColumn<QList<int>>("percents");
    QTest::newRow("1024") << 1024 << QList<int>{512, 512} << QList<int>{0, 50};
    QTest::newRow("1025") << 1025 << QList<int>{512, 512, 1} << QList<int>{0, 50, 100};
    QTest::newRow("600") << 600 << QList<int>{512, 88} << QList<int>{0, 85};
    QTest::newRow("100") << 100 << QList<int>{100} << QList<int>{1};
}

void TestFirmwareTransfer::blocksAndPercentages()
{
    QFETCH(int, size);
    QFETCH(QList<int>, blockSizes);
    QFETCH(QList<int>, percents);
    Rig rig;
    const QByteArray bytes = image(size);
    const update::TransferOutcome outcome = rig.run(bytes);

    QCOMPARE(outcome.result, TransferResult::Succeeded);
    QCOMPARE(rig.link.deviceState(), link::AdapterNormal);
    QCOMPARE(rig.observer.stateAtFirstBlock, std::optional(link::UpdateUnfinished));
    QCOMPARE(rig.observer.percents, percents);
    // The command byte by byte after a purge, then each block in one write.
    const QList<QByteArray> commandWrites = rig.port.writeCalls.mid(0, downloadCommand.size());
    for (int i = 0; i < downloadCommand.size(); ++i)
        QCOMPARE(commandWrites[i], downloadCommand.mid(i, 1));
    QList<int> sizes;
    for (const QByteArray& block : rig.blocks())
        sizes << int(block.size());
    QCOMPARE(sizes, blockSizes);
    QCOMPARE(rig.blocks().join(), bytes);
    QCOMPARE(outcome.blocksSent, blockSizes.size());
    // The write limits of the image, then a purge, before the first block.
    const int firstBlock = int(rig.port.events.indexOf(QStringLiteral("write ") + QString::fromLatin1(rig.blocks()[0])));
    QStringList beforeBlocks = rig.port.events.mid(0, firstBlock);
    beforeBlocks.removeAll(QStringLiteral("pump"));
    QCOMPARE(beforeBlocks.mid(beforeBlocks.size() - 3),
             (QStringList{"timeouts 100000 2147483647", "stall limit 60000", "purge"}));
    QCOMPARE(rig.observer.stages, (QList<TransferStage>{TransferStage::EnteringDownloadMode, TransferStage::QuietTime,
                                                       TransferStage::Sending, TransferStage::AwaitingResult}));
}

void TestFirmwareTransfer::answerToTheDownloadCommand_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("word OK") << wordOk << true;
    QTest::newRow("nothing") << QByteArray() << true;
    QTest::newRow("digit 0") << QByteArray("0\r") << true;
    QTest::newRow("echo, digit 0") << QByteArray("AT&#Q6\r0\r") << true;
    QTest::newRow("word ERROR") << wordError << false;
    QTest::newRow("ERROR inside other text") << QByteArray("xyERRORz") << false;
    QTest::newRow("digit 4") << QByteArray("4\r") << false;
    QTest::newRow("echo, digit 4") << QByteArray("AT&#Q6\r4\r") << false;
    QTest::newRow("digit 4 after CR LF") << QByteArray("\r\n4\r") << false;
    QTest::newRow("lower-case error") << QByteArray("\r\nerror\r\n") << true;
}

void TestFirmwareTransfer::answerToTheDownloadCommand()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, goesOn);
    for (const link::DeviceState stateBefore : {link::AdapterNormal, link::UpdateUnfinished}) {
        Rig rig(answer);
        if (stateBefore == link::UpdateUnfinished)
            rig.link.updateBegan(); // an update begun earlier
        const update::TransferOutcome outcome = rig.run(image(1024));
        if (goesOn) {
            QCOMPARE(outcome.result, TransferResult::Succeeded);
            QCOMPARE(rig.blocks().size(), 2);
            continue;
        }
        QCOMPARE(outcome.result, TransferResult::Refused);
        QVERIFY(outcome.adapterUntouched());
        QVERIFY(rig.blocks().isEmpty());
        QCOMPARE(rig.link.deviceState(), stateBefore);
        QCOMPARE(rig.port.lines, QList<QByteArray>{"AT&#Q6"});
    }
}

// A line that keeps sending after "AT&#Q6" without a second's silence: the
// answer is read up to the reply limit, then the transfer stops before any
// block, and the adapter is not called untouched (it may have entered
// download mode).
void TestFirmwareTransfer::answerThatNeverEndsIsGivenUp_data()
{
    QTest::addColumn<qsizetype>("answerSize");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("one byte short of the limit, then silence") << link::longestReply - 1 << true;
    QTest::newRow("past the limit") << link::longestReply + 1 << false;
}

void TestFirmwareTransfer::answerThatNeverEndsIsGivenUp()
{
    QFETCH(qsizetype, answerSize);
    QFETCH(bool, goesOn);
    Rig rig(QByteArray(answerSize, 'x'));
    const update::TransferOutcome outcome = rig.run(image(1024));
    if (goesOn) {
        QCOMPARE(outcome.result, TransferResult::Succeeded);
        return;
    }
    QCOMPARE(outcome.result, TransferResult::AnswerNeverEnded);
    QCOMPARE(outcome.answer.size(), link::longestReply);
    QVERIFY(!outcome.adapterUntouched());
    QVERIFY(rig.blocks().isEmpty());
}

void TestFirmwareTransfer::quietTimeCountsFromTheEndOfTheAnswer()
{
    // An answer that trickles in for 5 s, a byte every 0.8 s: each gap is
    // inside the second of silence, so the answer is read whole ("ERROR"
    // split over a gap still stops the transfer) and the quiet time starts
    // after it.
    {
        Rig rig(QByteArray("xxxxxx"));
        rig.port.byteGap = 0.8;
        rig.run(image(1024));
        QVERIFY2(rig.observer.firstBlockAt - rig.commandAt >= 5 * 0.8 + 1 + 14.5,
                 qPrintable(QString::number(rig.observer.firstBlockAt - rig.commandAt)));
        QVERIFY(rig.observer.firstBlockAt - rig.commandAt <= 5 * 0.8 + 2 + 15.5 + 0.1);
    }
    {
        Rig rig(wordError);
        rig.port.byteGap = 0.8;
        QCOMPARE(rig.run(image(1024)).result, TransferResult::Refused);
    }
}

// Before the 50 ms pause, or during it: either way the next block stays
// unwritten.
void TestFirmwareTransfer::byteFromTheAdapterStopsBeforeTheNextBlock_data()
{
    QTest::addColumn<double>("after");
    QTest::newRow("before the pause") << 0.0;
    QTest::newRow("during the pause") << 0.02;
    QTest::newRow("at the pause's end") << 0.049;
}

void TestFirmwareTransfer::byteFromTheAdapterStopsBeforeTheNextBlock()
{
    QFETCH(double, after);
    Rig rig;
    rig.observer.afterBytes = 1024;
    rig.observer.afterBytesReply = "\x15";
    rig.observer.afterBytesReplyAfter = after;
    const QByteArray bytes = image(2048);
    const update::TransferOutcome outcome = rig.run(bytes);
    QCOMPARE(outcome.result, TransferResult::AdapterSpoke);
    QCOMPARE(rig.blocks(), (QList<QByteArray>{bytes.mid(0, 512), bytes.mid(512, 512)}));
    QCOMPARE(rig.link.deviceState(), link::UpdateUnfinished);
    QVERIFY(!outcome.adapterUntouched());
}

void TestFirmwareTransfer::finalReplyDecides_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("word OK") << wordOk << true;
    QTest::newRow("digit 0") << QByteArray("0\r") << true; // appended to the earlier answer
    QTest::newRow("word ERROR") << wordError << false;
    QTest::newRow("digit 4") << QByteArray("\r\n4\r") << false;
    QTest::newRow("silence") << QByteArray() << false;
}

void TestFirmwareTransfer::finalReplyDecides()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, succeeds);
    Rig rig;
    rig.observer.finalReply = reply;
    const update::TransferOutcome outcome = rig.run(image(600));
    QCOMPARE(outcome.succeeded(), succeeds);
    QCOMPARE(rig.link.deviceState(), succeeds ? link::AdapterNormal : link::UpdateUnfinished);
    if (!succeeds)
        QCOMPARE(outcome.result, TransferResult::NoSuccessReply);
}

void TestFirmwareTransfer::stalledBlockFailsAfterTheStallLimit()
{
    Rig rig;
    rig.port.stallWriteAtCall = downloadCommand.size() + 1; // the second block
    const QByteArray bytes = image(2048);
    double before = -1;
    rig.pump.onPump = [&rig, &before] { before = rig.clock.elapsed; };
    const update::TransferOutcome outcome = rig.run(bytes);
    QCOMPARE(outcome.result, TransferResult::BlockNotWritten);
    QCOMPARE(outcome.blocksSent, 1);
    QCOMPARE(rig.blocks().size(), 2); // the stalled one was tried once, nothing after it
    QCOMPARE(rig.link.deviceState(), link::UpdateUnfinished);
    // The pump runs before each block; the stalled write then took the limit.
    QVERIFY2(qAbs(rig.clock.elapsed - before - 0.05 - 60.0) < 0.01, qPrintable(QString::number(rig.clock.elapsed - before)));
}

void TestFirmwareTransfer::blockIsWrittenWhenTheOutputHasDrained()
{
    Rig rig;
    rig.port.lineBytesPerSecond = 960; // 9600 bit/s: a block takes 0.53 s on the line
    QList<double> writtenAt;
    rig.pump.onPump = [&] { writtenAt << rig.clock.elapsed; }; // the pump opens each writeBlock
    const update::TransferOutcome outcome = rig.run(image(2048));
    QCOMPARE(outcome.result, TransferResult::Succeeded);
    // No block goes out while an earlier one is still queued; the 50 ms
    // pause before each block counts from the moment the last one left.
    QCOMPARE(rig.observer.queuedAtBlockStart, (QList<qint64>{0, 0, 0, 0}));
    const QList<double> blockPumps = writtenAt.mid(writtenAt.size() - 4);
    for (int i = 1; i < blockPumps.size(); ++i)
        QVERIFY2(blockPumps[i] - blockPumps[i - 1] >= 0.05 + 512 / 960.0 - 1e-6,
                 qPrintable(QString::number(blockPumps[i] - blockPumps[i - 1])));
}

void TestFirmwareTransfer::heldLineFailsTheFirstBlockAfterTheStallLimit()
{
    // Nobody reads once the image goes out: flow control holds every byte in
    // the kernel's queue.
    Rig rig;
    rig.observer.onStage = [&rig](TransferStage stage) {
        if (stage == TransferStage::Sending)
            rig.port.outputHeld = true;
    };
    double writtenAt = -1;
    rig.pump.onPump = [&rig, &writtenAt] { writtenAt = rig.clock.elapsed + 0.05; };
    const update::TransferOutcome outcome = rig.run(image(20 * 512));
    QCOMPARE(outcome.result, TransferResult::BlockNotWritten);
    QCOMPARE(outcome.blocksSent, 0);
    QCOMPARE(rig.blocks().size(), 1);
    QCOMPARE(rig.port.discardedBytes, qint64(512));
    QCOMPARE(rig.port.queuedBytes(), qint64(0));
    QVERIFY2(qAbs(rig.clock.elapsed - writtenAt - 60.0) < 0.2, qPrintable(QString::number(rig.clock.elapsed - writtenAt)));
    QCOMPARE(rig.link.deviceState(), link::UpdateUnfinished);
}

void TestFirmwareTransfer::byteFromTheAdapterWhileABlockDrainsStopsTheNext()
{
    // The adapter answers once 600 bytes have reached it, in the middle of
    // the second block's way down the line.
    Rig rig;
    rig.port.lineBytesPerSecond = 960;
    rig.port.feedWhenSent(downloadCommand.size() + 600, "\x15");
    const QByteArray bytes = image(8 * 512);
    const update::TransferOutcome outcome = rig.run(bytes);
    QCOMPARE(outcome.result, TransferResult::AdapterSpoke);
    QCOMPARE(rig.blocks(), (QList<QByteArray>{bytes.mid(0, 512), bytes.mid(512, 512)}));
    QCOMPARE(outcome.bytesSent, qint64(1024));
}

void TestFirmwareTransfer::failureDiscardsTheQueuedOutput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<TransferResult>("result");
    QTest::newRow("adapter spoke") << "spoke" << TransferResult::AdapterSpoke;
    QTest::newRow("stalled block") << "stalled" << TransferResult::BlockNotWritten;
    QTest::newRow("no success reply") << "silence" << TransferResult::NoSuccessReply;
    QTest::newRow("refused") << "refused" << TransferResult::Refused;
    QTest::newRow("success") << "success" << TransferResult::Succeeded;
}

void TestFirmwareTransfer::failureDiscardsTheQueuedOutput()
{
    QFETCH(QString, kind);
    QFETCH(TransferResult, result);
    Rig rig(kind == QLatin1String("refused") ? wordError : wordOk);
    if (kind == QLatin1String("spoke")) {
        rig.observer.afterBytes = 512;
        rig.observer.afterBytesReply = "\x15";
    }
    if (kind == QLatin1String("stalled"))
        rig.observer.onStage = [&rig](TransferStage stage) {
            if (stage == TransferStage::Sending)
                rig.port.outputHeld = true;
        };
    if (kind == QLatin1String("silence"))
        rig.observer.finalReply.clear();
    QCOMPARE(rig.run(image(1024)).result, result);
    // Whatever is still queued is dropped before the failure is reported,
    // so nothing stale reaches the adapter later.
    const bool failed = result != TransferResult::Succeeded;
    QCOMPARE(rig.port.events.contains(QStringLiteral("discard output")), failed);
    if (failed)
        QCOMPARE(rig.port.events.last(), QStringLiteral("discard output"));
}

void TestFirmwareTransfer::windowsKeptAliveThroughoutTheTransfer()
{
    // A slow line (512 bytes take 5 s) and a result that takes 8 s: the
    // windows are served at least every fifth of a second from the first
    // command on, through the answer, the quiet time, each block's drain and
    // the result wait.
    Rig rig;
    rig.port.lineBytesPerSecond = 100;
    rig.observer.finalReplyAfter = 8;
    double last = -1;
    double longestGap = 0;
    const auto served = [&] {
        if (last >= 0)
            longestGap = std::max(longestGap, rig.clock.elapsed - last);
        last = rig.clock.elapsed;
    };
    rig.pump.onKeepAlive = served;
    rig.pump.onPump = served;
    const update::TransferOutcome outcome = rig.run(image(1024));
    QCOMPARE(outcome.result, TransferResult::Succeeded);
    QVERIFY2(longestGap <= 0.2, qPrintable(QString::number(longestGap)));
    QVERIFY(rig.pump.keepAlives > 20 * 10);
    QCOMPARE(rig.observer.stages.size(), 4);
}

void TestFirmwareTransfer::commandNotWritten()
{
    Rig rig;
    rig.port.failWriteAtCall = 3;
    const update::TransferOutcome outcome = rig.run(image(1024));
    QCOMPARE(outcome.result, TransferResult::CommandNotWritten);
    QCOMPARE(rig.port.writeCalls.size(), 4);
    QCOMPARE(rig.link.deviceState(), link::AdapterNormal);
    QCOMPARE(rig.observer.percents, QList<int>{});
}

void TestFirmwareTransfer::emptyImageSendsNothing()
{
    Rig rig;
    const update::TransferOutcome outcome = rig.run(QByteArray());
    QCOMPARE(outcome.result, TransferResult::NothingToSend);
    QVERIFY(outcome.adapterUntouched());
    QVERIFY(rig.port.writeCalls.isEmpty());
}

void TestFirmwareTransfer::fileProblems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<update::ImageProblem>("problem");
    QTest::newRow("missing") << "missing" << update::ImageProblem::Missing;
    QTest::newRow("empty") << "empty" << update::ImageProblem::Empty;
    QTest::newRow("directory") << "directory" << update::ImageProblem::NotRegularFile;
    QTest::newRow("pipe") << "pipe" << update::ImageProblem::NotRegularFile;
    QTest::newRow("unreadable") << "unreadable" << update::ImageProblem::Unreadable;
}

void TestFirmwareTransfer::fileProblems()
{
    QFETCH(QString, kind);
    QFETCH(update::ImageProblem, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F.BIN"));
    if (kind == QLatin1String("empty")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("F.BIN")));
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("unreadable")) {
        if (::geteuid() == 0)
            QSKIP("the superuser reads any file");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    }
    const update::FirmwareImage loaded = update::loadFirmwareImage(path);
    QCOMPARE(loaded.problem, problem);
    QVERIFY(loaded.bytes.isEmpty());
}

void TestFirmwareTransfer::imageIsTheFileAsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F.BIN"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = image(1500) + QByteArray("\0\r\n\xff", 4);
    file.write(bytes);
    file.close();
    const update::FirmwareImage loaded = update::loadFirmwareImage(path);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.bytes, bytes);
}

RAVONEL_TEST_GUILESS_MAIN(TestFirmwareTransfer)
#include "tst_firmware_transfer.moc"

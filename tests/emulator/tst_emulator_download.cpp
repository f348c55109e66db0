// Firmware download as the adapter takes it: the answer to "AT&#Q6", the
// image up to a gap of silence, the final result and the ROM afterwards.
#include "adapter_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel::emulator;
using namespace ravonel::emulator::test;

namespace {

// The image ends at this much silence, so the 5 ms pauses in sendImage must stay far below it, or
// one image would be cut in two.
constexpr int kGapMs = 150;
constexpr int kTimeoutMs = 5000;

// Echo is off, so what ask returns is the adapter's answer alone and can be compared whole.
Config downloadConfig()
{
    Config config = echolessConfig();
    config.downloadGapMs = kGapMs;
    return config;
}

// Bytes that are not text, so that no part of the image reads as a command.
QByteArray image(qsizetype size)
{
    // Each byte is 7 more than the one before, modulo 256: 3, 10, 17, up to 255 at i = 36, then 6.
    // As 7 is odd, the pattern repeats only after 256 bytes, so a single lost or doubled byte
    // shifts the rest and the comparison with the sent image fails.
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) & 0xff);
    return bytes;
}

// Matches the end of an image anywhere in the trace it is given. After a second download the first
// one's entry would still satisfy it, so such a caller must pass only the entries made since.
bool imageEnded(const QList<TraceEntry>& trace)
{
    return std::any_of(trace.begin(), trace.end(), [](const TraceEntry& entry) {
        return entry.kind == TraceEntry::Kind::Event && entry.data.startsWith("image ends");
    });
}

// Sends the image in blocks of 512 bytes, as the program does.
bool sendImage(PtyClient& client, const QByteArray& bytes)
{
    // mid cuts the last block short: 1025 bytes go out as 512, 512 and 1. An empty image writes
    // nothing and counts as sent.
    for (qsizetype at = 0; at < bytes.size(); at += 512) {
        if (!client.write(bytes.mid(at, 512)))
            return false;
        QTest::qWait(5);
    }
    // True says only that the writes succeeded, not that the adapter has read the bytes; callers
    // wait for the trace to learn that.
    return true;
}

} // namespace

class TestEmulatorDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs outcomes once for each row added here.
    void outcomes_data();
    void outcomes();
    void refusedDownloadModeKeepsCommandMode();
    void successfulDownloadRepairsAFailedOne();
    void noImageWithinTheWaitLeavesDownloadMode();
    void pacedReadingTakesTheImageAtTheLineSpeed();
};

// The rows pair an answer to AT&#Q6 with a final result. The new ROM text is expected only where
// the result is OK and nothing interrupts; every other row leaves V0.00.
void TestEmulatorDownload::outcomes_data()
{
    QTest::addColumn<FinalResult>("answer");
    QTest::addColumn<FinalResult>("result");
    QTest::addColumn<CodeMode>("codes");
    // Counted in image bytes; the rows with 0 run without an interruption.
    QTest::addColumn<qint64>("interruptAfter");
    QTest::addColumn<QByteArray>("expectedAnswer");
    QTest::addColumn<QByteArray>("expectedEnd");
    QTest::addColumn<QByteArray>("romAfter");

    const QByteArray newRom = "ROM Version V1.70";
    const QByteArray incomplete = "ROM Version V0.00";
    QTest::newRow("answered, succeeds") << FinalResult::Ok << FinalResult::Ok << CodeMode::Word << qint64(0) << kOk
                                        << kOk << newRom;
    // Without an answer the adapter still enters download mode: the image is taken and the ROM
    // replaced.
    QTest::newRow("unanswered, succeeds") << FinalResult::None << FinalResult::Ok << CodeMode::Word << qint64(0)
                                          << QByteArray() << kOk << newRom;
    QTest::newRow("digit codes") << FinalResult::Ok << FinalResult::Ok << CodeMode::Digit << qint64(0)
                                 << QByteArray("0\r") << QByteArray("0\r") << newRom;
    QTest::newRow("fails with ERROR") << FinalResult::Ok << FinalResult::Error << CodeMode::Word << qint64(0) << kOk
                                      << kError << incomplete;
    // With no final result the program reads nothing at the end, yet the firmware counts as
    // incomplete just as after ERROR.
    QTest::newRow("fails silently") << FinalResult::Ok << FinalResult::None << CodeMode::Word << qint64(0) << kOk
                                    << QByteArray() << incomplete;
    // 600 falls inside the second block of 512, so the interruption comes in the middle of the
    // image. The byte 0x15 goes out before ERROR, although the configured result is OK.
    QTest::newRow("interrupted") << FinalResult::Ok << FinalResult::Ok << CodeMode::Word << qint64(600) << kOk
                                 << QByteArray("\x15") + kError << incomplete;
}

void TestEmulatorDownload::outcomes()
{
    QFETCH(FinalResult, answer);
    QFETCH(FinalResult, result);
    QFETCH(CodeMode, codes);
    QFETCH(qint64, interruptAfter);
    QFETCH(QByteArray, expectedAnswer);
    QFETCH(QByteArray, expectedEnd);
    QFETCH(QByteArray, romAfter);

    // Declared before the session, so the directory is removed only after the session is gone.
    QTemporaryDir dir;
    Config config = downloadConfig();
    config.codes = codes;
    config.downloadAnswer = answer;
    config.downloadResult = result;
    config.interruptAfter = interruptAfter;
    config.newRomText = "ROM Version V1.70";
    config.downloadImageFile = dir.filePath("image.bin");
    AdapterSession session(config);
    QVERIFY(session.ready());

    QCOMPARE(session.ask("AT&#Q6"), expectedAnswer);
    const QByteArray sent = image(1025);
    QVERIFY(sendImage(*session.client, sent));
    // The final result follows the silence of 150 ms. Reading at once would give up after 100
    // quiet ms and miss it, so the end of the image is awaited first.
    QVERIFY(session.adapter.waitForTrace(imageEnded, kTimeoutMs));
    QCOMPARE(session.client->readUntilQuiet(100), expectedEnd);

    // This holds for the interrupted row too: the bytes sent after the interruption still belong
    // to the image.
    QCOMPARE(session.adapter.lastImage(), sent);
    QFile saved(config.downloadImageFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), sent);
    QCOMPARE(session.adapter.firmwareIncomplete(), romAfter == "ROM Version V0.00");
    // The digit mode changes only the result code; the text line before it keeps its form.
    QCOMPARE(session.ask("ATI3"), "\r\nATI3 = " + romAfter + "\r\n" + finalCode(FinalResult::Ok, codes));
}

void TestEmulatorDownload::refusedDownloadModeKeepsCommandMode()
{
    Config config = downloadConfig();
    config.downloadAnswer = FinalResult::Error;
    AdapterSession session(config);
    QVERIFY(session.ready());
    // After ERROR the next line must be read as a command. In download mode ATI3 would be
    // swallowed as image bytes and get no reply.
    QCOMPARE(session.ask("AT&#Q6"), kError);
    QCOMPARE(session.ask("ATI3"), "\r\nATI3 = ROM Version V1.60\r\n" + kOk);
    QVERIFY(!session.adapter.firmwareIncomplete());
}

void TestEmulatorDownload::successfulDownloadRepairsAFailedOne()
{
    QTemporaryDir dir;
    Config config = downloadConfig();
    config.downloadResult = FinalResult::Error;
    // Both sessions below use this file, which is how the second learns of the failed download.
    config.stateFile = dir.filePath("nv.json");
    AdapterSession session(config);
    QVERIFY(session.ready());

    QCOMPARE(session.ask("AT&#Q6"), kOk);
    QVERIFY(sendImage(*session.client, image(100)));
    QVERIFY(session.adapter.waitForTrace(imageEnded, kTimeoutMs));
    QCOMPARE(session.client->readUntilQuiet(100), kError);
    // A register query is refused while the firmware is incomplete; the same query succeeds at the
    // end of the test.
    QCOMPARE(session.ask("AT$D2?"), kError);

    {
        // The incomplete firmware is in the non-volatile memory too.
        AdapterSession restarted(config);
        QVERIFY(restarted.ready());
        QCOMPARE(restarted.ask("ATI3"), "\r\nATI3 = ROM Version V0.00\r\n" + kOk);
    }

    // Changes the running adapter, so the failed state stays in place for the second download to
    // repair.
    session.adapter.updateConfig([](Config& live) { live.downloadResult = FinalResult::Ok; });
    // The trace still holds the end of the first image. Only entries from this mark on are
    // searched, or the wait would succeed before the second image is taken.
    const qsizetype mark = session.adapter.trace().size();
    QCOMPARE(session.ask("AT&#Q6"), kOk);
    QVERIFY(sendImage(*session.client, image(100)));
    QVERIFY(session.adapter.waitForTrace([mark](const QList<TraceEntry>& trace) { return imageEnded(trace.mid(mark)); },
                                         kTimeoutMs));
    QCOMPARE(session.client->readUntilQuiet(100), kOk);
    // newRomText is not set here, so the ROM reports V1.60 as it did before the failure.
    QCOMPARE(session.ask("ATI3"), "\r\nATI3 = ROM Version V1.60\r\n" + kOk);
    QCOMPARE(session.ask("AT$D2?"), "\r\nAT$D2 = 1\r\n" + kOk);
}

void TestEmulatorDownload::noImageWithinTheWaitLeavesDownloadMode()
{
    Config config = downloadConfig();
    config.downloadWaitMs = 100;
    AdapterSession session(config);
    QVERIFY(session.ready());
    QCOMPARE(session.ask("AT&#Q6"), kOk);
    QVERIFY(session.adapter.waitForTrace(
        [](const QList<TraceEntry>& trace) {
            // The emptiness check must come first, as last() needs an entry.
            return !trace.isEmpty() && trace.last().data == "download mode left without an image";
        },
        kTimeoutMs));
    QCOMPARE(session.ask("ATI3"), "\r\nATI3 = ROM Version V1.60\r\n" + kOk);
    // Entering download mode does not by itself mark the firmware incomplete.
    QVERIFY(!session.adapter.firmwareIncomplete());
}

void TestEmulatorDownload::pacedReadingTakesTheImageAtTheLineSpeed()
{
    // At 9600 bit/s a byte takes 10 bit times, 1041.7 us: by the adapter's
    // own time stamps, no byte of the image is read before its time. The
    // slack of 128 bytes (133 ms) allows for a first time stamp taken late on
    // a busy machine, after which the reader catches up (16 bytes were not
    // enough under a parallel suite on two cores); reading without pace would
    // take all 1500 bytes at once.
    constexpr int baud = 9600;
    Config config = downloadConfig();
    config.paceReading = true;
    AdapterSession session(config, baud);
    QVERIFY(session.ready());
    QCOMPARE(session.ask("AT&#Q6"), kOk);
    const QByteArray sent = image(1500);
    QVERIFY(session.client->write(sent)); // all at once: the kernel holds what is not read yet
    // 1500 bytes at 1041.7 us take about 1.56 s before the closing silence even begins, hence the
    // longer limit.
    QVERIFY(session.adapter.waitForTrace(imageEnded, 3 * kTimeoutMs));
    QCOMPARE(session.adapter.lastImage(), sent);

    const double byteMicros = 10e6 / baud;
    qint64 taken = 0;
    qint64 firstAt = -1;
    for (const TraceEntry& entry : session.adapter.trace()) {
        if (entry.kind != TraceEntry::Kind::Image)
            continue;
        if (firstAt < 0)
            firstAt = entry.micros;
        // taken still excludes this entry, so the check asks whether the bytes before it had time
        // to arrive. With 512 bytes taken, the entry must come at least (512 - 128) * 1041.7 us =
        // 0.4 s after the first. Up to 128 bytes the bound is not above zero.
        QVERIFY2(entry.micros - firstAt >= (taken - 128) * byteMicros,
                 qPrintable(QStringLiteral("%1 bytes at %2 us").arg(taken).arg(entry.micros - firstAt)));
        taken += entry.number;
    }
    // The sizes of the image entries must add up to the whole image, or the loop has timed only
    // part of it.
    QCOMPARE(taken, sent.size());
}

RAVONEL_TEST_GUILESS_MAIN(TestEmulatorDownload)
#include "tst_emulator_download.moc"

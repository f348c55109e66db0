/*
 * Drives the serial link against a scripted port and a virtual clock, so that timing, byte order
 * and failures can be checked without hardware or real waiting. A test sets up the port's
 * behaviour first (line rate, held output, replies, failing calls), then calls the link, and last
 * compares its result with what the port and the clock recorded. Time moves only on the fixture's
 * clock, which is why waits of many seconds can be compared to within fractions of a second.
 */
#include "link_fixture.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using test::LinkFixture;

// Qt Test calls the private slots one by one. A slot ending in _data is not a test itself: it
// fills the table for the slot of the same name, which then runs once per row with a new fixture.
class TestSerialLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeCharsPausesPurgesThenWritesByteByByte();
    void writeBlockIsOneCallWithoutPurge();
    void writeBlockEndsWhenTheOutputHasDrained_data();
    void writeBlockEndsWhenTheOutputHasDrained();
    void writeCharsCountsOnlyWhatLeftTheLine_data();
    void writeCharsCountsOnlyWhatLeftTheLine();
    void refusedSpeedLeavesTheLineAtItsSpeed();
    void closedCommandGateSendsNothing();
    void failedWriteStopsTheLine();
    void purgeDropsOnlyWhatArrivedBefore();
    void readByteTimeout_data();
    void readByteTimeout();
    void readByteTakesAByteWithinTheLimit();
    void openPortUsesTheLastDigit_data();
    void openPortUsesTheLastDigit();
    void closePortTwiceClosesOnce();
    void setTimeoutsFailureClosesThePort();
    void inputWaiting();
};

void TestSerialLink::writeCharsPausesPurgesThenWritesByteByByte()
{
    LinkFixture f;
    QVERIFY(f.serial.writeChars(QStringLiteral("ATI3\r")));
    // The purge has to stand between the pause and the first byte. Any later and it could drop the
    // echo of, or the reply to, the command being sent.
    const QStringList expected{"pump", "purge", "write A", "write T", "write I", "write 3", "write \r"};
    QCOMPARE(f.port.events, expected);
    QCOMPARE(f.clock.sleeps, 1);
    QCOMPARE(f.clock.elapsed, 0.05);

    f.port.events.clear();
    // An empty string is a success: the pause and the purge still happen, but no write follows.
    QVERIFY(f.serial.writeChars(QString()));
    QCOMPARE(f.port.events, (QStringList{"pump", "purge"}));
}

void TestSerialLink::writeBlockIsOneCallWithoutPurge()
{
    LinkFixture f;
    const QByteArray block(600, '\x5a');
    QVERIFY(f.serial.writeBlock(block));
    // Two events leave room for the pump and a single write; a purge would make a third.
    QCOMPARE(f.port.events.size(), 2);
    QCOMPARE(f.port.events.first(), QStringLiteral("pump"));
    QCOMPARE(f.port.writeCalls, QList<QByteArray>{block});
    QCOMPARE(f.clock.sleeps, 1);
}

void TestSerialLink::writeBlockEndsWhenTheOutputHasDrained_data()
{
    QTest::addColumn<double>("bytesPerSecond"); // 0: the line is held
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("seconds"); // from the write to the end
    QTest::newRow("fast line") << 0.0 << true << 0.0;
    QTest::newRow("1000 bytes a second") << 1000.0 << true << 0.6;
    QTest::newRow("held: the stall limit") << -1.0 << false << 2.0;
    // 600 bytes at 100 a second need 6 s, three times the 2 s stall limit, and still succeed: the
    // limit runs while nothing moves, not from the start of the block.
    QTest::newRow("slower than the stall limit, but moving") << 100.0 << true << 6.0;
}

void TestSerialLink::writeBlockEndsWhenTheOutputHasDrained()
{
    QFETCH(double, bytesPerSecond);
    QFETCH(bool, written);
    QFETCH(double, seconds);
    LinkFixture f;
    // The sign of the rate carries a second meaning: a negative one holds the output, and is
    // clamped to 0 here so that the port never sees a negative speed. A rate of 0 without the hold
    // sends at once.
    f.port.lineBytesPerSecond = std::max(bytesPerSecond, 0.0);
    f.port.outputHeld = bytesPerSecond < 0;
    QVERIFY(f.serial.setWriteStallLimit(2000));
    QCOMPARE(f.serial.writeBlock(QByteArray(600, 'x')), written);
    // The 0.05 s is the pause before the write. For 600 bytes at 1000 a second the clock should
    // therefore read about 0.65.
    QVERIFY2(qAbs(f.clock.elapsed - 0.05 - seconds) < 0.11, qPrintable(QString::number(f.clock.elapsed)));
    QCOMPARE(f.port.queuedBytes(), qint64(0));
    // A stalled block is dropped from the queue, not left to go out later.
    QCOMPARE(f.port.events.contains(QStringLiteral("discard output")), !written);
    // The held line let nothing out, so the whole block of 600 is discarded.
    QCOMPARE(f.port.discardedBytes, written ? 0 : 600);
}

void TestSerialLink::writeCharsCountsOnlyWhatLeftTheLine_data()
{
    QTest::addColumn<double>("bytesPerSecond"); // -1: flow control holds the line
    QTest::addColumn<int>("writeConstantMs");
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("seconds"); // from the pause's end to the verdict
    QTest::newRow("fast line") << 0.0 << 1500 << true << 0.0;
    QTest::newRow("slow line, within the time-out") << 10.0 << 1500 << true << 0.5;
    // "AT$S\r" is 5 bytes: at 10 a second it needs 0.5 s and fits, at 2 a second it would need 2.5
    // s and is cut off at 1.5 s.
    QTest::newRow("slower than the time-out") << 2.0 << 1500 << false << 1.5;
    QTest::newRow("held while connecting") << -1.0 << 1500 << false << 1.5;
    QTest::newRow("held in a session") << -1.0 << 10000 << false << 10.0;
}

// A line counts as written once the kernel has sent it. What did not leave
// within the write time-out is dropped, so it cannot reach the adapter
// later, and the modem lines are noted for the message.
void TestSerialLink::writeCharsCountsOnlyWhatLeftTheLine()
{
    QFETCH(double, bytesPerSecond);
    QFETCH(int, writeConstantMs);
    QFETCH(bool, written);
    QFETCH(double, seconds);
    LinkFixture f;
    QVERIFY(f.serial.setTimeouts(0, writeConstantMs));
    f.port.lineBytesPerSecond = std::max(bytesPerSecond, 0.0);
    f.port.outputHeld = bytesPerSecond < 0;
    f.port.modemLineState = link::ModemLines{.cts = false, .dsr = true};
    QCOMPARE(f.serial.writeChars(QStringLiteral("AT$S\r")), written);
    QVERIFY2(qAbs(f.clock.elapsed - 0.05 - seconds) < 0.01, qPrintable(QString::number(f.clock.elapsed)));
    QCOMPARE(f.port.queuedBytes(), qint64(0));
    QCOMPARE(f.port.events.contains(QStringLiteral("discard output")), !written);
    // The number dropped depends on the row: a held line loses all 5 bytes, a slow one only those
    // still queued. So only "some or none" is compared.
    QCOMPARE(f.port.discardedBytes > 0, !written);
    QCOMPARE(f.serial.notedModemLines().has_value(), !written);
    if (!written)
        QVERIFY(!f.serial.notedModemLines()->cts);
}

// The driver keeps the speed it had for one its clock cannot make: that is a
// failed set, and the line's own speed is the one reported.
void TestSerialLink::refusedSpeedLeavesTheLineAtItsSpeed()
{
    // With false the fixture leaves the port closed, so the test opens and configures it itself.
    LinkFixture f(false);
    f.port.refusedRates = {230400};
    QVERIFY(f.serial.openPort(1) && f.serial.configurePort());
    QVERIFY(f.serial.setBaudRate(115200));
    QVERIFY(!f.serial.setBaudRate(230400));
    QCOMPARE(f.serial.baudRate(), 115200);
    QCOMPARE(f.serial.refusedSpeeds(), QList<int>{230400});
    // Opening again empties the list of refused speeds; a refusal does not outlast the opening it
    // came from.
    QVERIFY(f.serial.openPort(1));
    QVERIFY(f.serial.refusedSpeeds().isEmpty());
}

void TestSerialLink::closedCommandGateSendsNothing()
{
    LinkFixture f;
    bool open = false;
    // The gate is asked at each writeChars and reads the local variable by reference, so changing
    // the variable is enough to open it. It is asked before the pause: a refused command costs no
    // time and causes no event.
    f.serial.setCommandGate([&open] { return open; });
    QVERIFY(!f.serial.writeChars(QStringLiteral("AT$S\r")));
    QVERIFY(f.port.events.isEmpty());
    QCOMPARE(f.clock.elapsed, 0.0);
    open = true;
    QVERIFY(f.serial.writeChars(QStringLiteral("AT$S\r")));
    QCOMPARE(f.port.lines, QList<QByteArray>{"AT$S"});
}

void TestSerialLink::failedWriteStopsTheLine()
{
    LinkFixture f;
    // Calls count from 0, so 1 fails the second: "A" goes out, "T" fails, and the other three
    // characters are not tried.
    f.port.failWriteAtCall = 1;
    QVERIFY(!f.serial.writeChars(QStringLiteral("AT$S\r")));
    QCOMPARE(f.port.writeCalls.size(), 2);
}

void TestSerialLink::purgeDropsOnlyWhatArrivedBefore()
{
    LinkFixture f;
    f.port.feed("stale");
    // The answer is released by the command itself and so arrives after the purge. If the purge
    // missed "stale", the read would give "s" instead of "X".
    f.port.answer("AT", "X");
    QVERIFY(f.serial.writeChars(QStringLiteral("AT\r")));
    QChar ch;
    QVERIFY(f.serial.readByte(ch, 2));
    QCOMPARE(ch, QChar(u'X'));
}

void TestSerialLink::readByteTimeout_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("limit");
    QTest::newRow("limit 2, on the second") << 43200.0 << 2;
    // 43200.49 counts as 43200, so the wait ends near 43202.5, when the clock rounds to 43203:
    // about 2.01 s. From 43200.6, which counts as 43201, it ends near 43203.5, about 2.9 s.
    QTest::newRow("limit 2, just before a half") << 43200.49 << 2;
    QTest::newRow("limit 2, on a half") << 43200.5 << 2;
    QTest::newRow("limit 2, after a half") << 43200.6 << 2;
    QTest::newRow("limit 10") << 43200.3 << 10;
    QTest::newRow("limit 1") << 43200.7 << 1;
    QTest::newRow("limit 0") << 43200.2 << 0;
    // The monotonic clock knows no midnight: a day's worth of seconds is
    // just another reading.
    QTest::newRow("past a day") << 86399.0 << 2;
    QTest::newRow("past a day, rounding to 86400") << 86399.7 << 10;
}

void TestSerialLink::readByteTimeout()
{
    QFETCH(double, start);
    QFETCH(int, limit);
    LinkFixture f;
    f.clock.now = start;
    // A marker value: a read that times out must leave the caller's character as it was.
    QChar ch(u'q');
    QVERIFY(!f.serial.readByte(ch, limit));
    QCOMPARE(ch, QChar(u'q'));
    // Both ends are rounded to whole seconds and the wait ends only when the
    // difference exceeds the limit.
    QVERIFY2(f.clock.elapsed >= limit && f.clock.elapsed <= limit + 2,
             qPrintable(QStringLiteral("waited %1 s").arg(f.clock.elapsed)));
    QVERIFY(f.serial.elapsedSeconds() > limit);
}

void TestSerialLink::readByteTakesAByteWithinTheLimit()
{
    LinkFixture f;
    f.port.feed("k", 1.9);
    QChar ch;
    QVERIFY(f.serial.readByte(ch, 2));
    QCOMPARE(ch, QChar(u'k'));
    // Where char is signed, a plain conversion would extend the sign and give 0xffe9.
    f.port.feed(QByteArray(1, '\xe9'), 0.1); // a byte above 127 is one character
    QVERIFY(f.serial.readByte(ch, 2));
    QCOMPARE(ch.unicode(), char16_t(0xe9));
}

void TestSerialLink::openPortUsesTheLastDigit_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    QTest::newRow("COM1 overridden") << 1 << "/dev/fake-com1";
    QTest::newRow("COM3 default") << 3 << "/dev/ttyS2";
    QTest::newRow("13 is COM3") << 13 << "/dev/ttyS2";
    QTest::newRow("21 is COM1") << 21 << "/dev/fake-com1";
    // The last digit is the number modulo 10: 13 gives 3 and 21 gives 1, but 10 gives 0, for which
    // there is no port.
    QTest::newRow("10 has no device") << 10 << "";
}

void TestSerialLink::openPortUsesTheLastDigit()
{
    QFETCH(int, number);
    QFETCH(QString, path);
    LinkFixture f(false);
    QCOMPARE(f.serial.openPort(number), !path.isEmpty());
    QCOMPARE(f.serial.lastPath(), path);
    if (path.isEmpty()) {
        QCOMPARE(f.serial.lastOpenError(), link::PortError::NoSuchDevice);
        QVERIFY(f.port.events.isEmpty());
    } else {
        QCOMPARE(f.port.path, path);
    }
}

void TestSerialLink::closePortTwiceClosesOnce()
{
    LinkFixture f;
    f.serial.closePort();
    f.serial.closePort();
    // The second call adds no event. On a real terminal the order counts, as a close can wait for
    // queued output to drain.
    QCOMPARE(f.port.events, (QStringList{"discard output", "close"}));
}

void TestSerialLink::setTimeoutsFailureClosesThePort()
{
    LinkFixture closed(false);
    QVERIFY(!closed.serial.setTimeouts(0, 10000));
    QVERIFY(!closed.serial.isOpen());

    LinkFixture refused;
    // A port that refuses its time-outs is closed, so the link is not left open with limits it did
    // not ask for.
    refused.port.timeoutsFail = true;
    QVERIFY(!refused.serial.setTimeouts(0, 10000));
    QVERIFY(!refused.serial.isOpen());

    LinkFixture ok;
    QVERIFY(ok.serial.setTimeouts(0, 10000));
    QCOMPARE(ok.port.writeConstant, 10000);
}

void TestSerialLink::inputWaiting()
{
    LinkFixture f;
    QVERIFY(!f.serial.inputWaiting());
    f.port.feed("z");
    QVERIFY(f.serial.inputWaiting());
    // The byte was not read, yet a closed link reports no input.
    f.serial.closePort();
    QVERIFY(!f.serial.inputWaiting());
}

RAVONEL_TEST_GUILESS_MAIN(TestSerialLink)
#include "tst_serial_link.moc"

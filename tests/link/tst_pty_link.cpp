// The device link over real pseudo-terminals, on the real clock.
#include "pty_script_peer.h"
#include <QTest>
#include <QThread>
#include <climits>
#include <fcntl.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;

namespace {
using PtyLink = test::LinkRig<test::PtyScriptPeer>;

// Answers one exact line, carriage return included, and stays silent on all else. A command
// garbled on its way gets no OK and fails the test.
QByteArray okFor(const QByteArray& line)
{
    return line == "AT$S\r" ? QByteArray("\r\nOK\r\n") : QByteArray();
}
} // namespace

// All tests but writeStallLimit build a PtyLink of their own, with a pseudo-terminal whose far end
// the test controls. Waits are real time here, so pauses and limits add to the running time.
class TestPtyLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandBytesOnTheWire();
    void purgeBeforeTheWrite();
    void lineSpeedSeenByThePeer_data();
    void lineSpeedSeenByThePeer();
    void missingDevice();
    void portHeldElsewhereIsUnusableAtOnce();
    void peerHangsUpMidReply();
    void megabyteReplyWithoutFinalCode();
    void reopenAfterClose();
    void writeStallLimit_data();
    void writeStallLimit();
};

void TestPtyLink::commandBytesOnTheWire()
{
    PtyLink l;
    QVERIFY(l.pty.ok());
    l.pty.setResponder(okFor);
    QVERIFY(l.open(115200));
    l.exchange.setFraming({.echo = false, .wordCodes = true});
    QVERIFY(l.exchange.sendCommand(QStringLiteral("AT$S")));
    QCOMPARE(l.pty.received(), QByteArray("AT$S\r"));
}

void TestPtyLink::purgeBeforeTheWrite()
{
    PtyLink l;
    l.pty.setResponder(okFor);
    QVERIFY(l.open(115200));
    l.exchange.setFraming({.echo = false, .wordCodes = true});
    l.pty.send("\r\nRING\r\n"); // unsolicited bytes that must not spoil the reply
    QThread::msleep(100);
    QVERIFY(l.exchange.sendCommand(QStringLiteral("AT$S")));
}

void TestPtyLink::lineSpeedSeenByThePeer_data()
{
    QTest::addColumn<int>("rate");
    // The rows come from the probe's own table, so a speed added there is tested here as well.
    for (const int rate : link::Connection::baudRates)
        QTest::newRow(qPrintable(QString::number(rate))) << rate;
}

void TestPtyLink::lineSpeedSeenByThePeer()
{
    QFETCH(int, rate);
    PtyLink l;
    l.pty.setResponder(okFor);
    QVERIFY(l.open(rate));
    l.exchange.setFraming({.echo = false, .wordCodes = true});
    QVERIFY(l.exchange.sendCommand(QStringLiteral("AT$S")));
    QCOMPARE(l.pty.lastLineBaud(), rate);
}

void TestPtyLink::missingDevice()
{
    PtyLink l;
    // Points COM1 away from the terminal the rig made, to a path that does not exist.
    l.serial.portMap().setPath(1, QStringLiteral("/dev/ravonel-no-such-device"));
    QCOMPARE(l.connection.probeAdapter(), link::ProbeOutcome::Unusable);
    QCOMPARE(l.serial.lastOpenError(), link::PortError::NoSuchDevice);
}

void TestPtyLink::portHeldElsewhereIsUnusableAtOnce()
{
    // The holder has to stay alive until the end, since it is its open port that makes the second
    // open fail with Busy.
    PtyLink holder;
    QVERIFY(holder.open(115200));
    PtyLink l;
    l.serial.portMap().setPath(1, holder.path());
    QCOMPARE(l.connection.probeAdapter(), link::ProbeOutcome::Unusable);
    QCOMPARE(l.serial.lastOpenError(), link::PortError::Busy);
    QCOMPARE(l.clock.sleeps, 0); // refused at once, with no handshake waited for
}

void TestPtyLink::peerHangsUpMidReply()
{
    PtyLink l;
    test::PtyPeer* p = &l.pty;
    l.pty.setResponder([](const QByteArray&) { return QByteArray("\r\nAT$D2 = "); });
    QVERIFY(l.open(115200));
    l.exchange.setFraming({.echo = false, .wordCodes = true});
    std::thread hanger([p] {
        QThread::msleep(300);
        p->hangUp();
    });
    QString body;
    QVERIFY(!l.exchange.queryDevice(QStringLiteral("AT$D2?"), body));
    QCOMPARE(l.exchange.lastFailure(), link::ExchangeFailure::DeviceGone); // not the silence limit
    QVERIFY(!l.serial.isOpen());
    hanger.join();
    QVERIFY(!l.exchange.sendCommand(QStringLiteral("AT$S")));
}

// Exactly the longest reply a link takes, with no final code: the reply ends
// on that cap as its last byte arrives, not on the silence limit after it.
void TestPtyLink::megabyteReplyWithoutFinalCode()
{
    PtyLink l;
    l.pty.setResponder([](const QByteArray& line) {
        return line == "AT\\H0\r" ? QByteArray(link::longestReply, 'x') : QByteArray();
    });
    QVERIFY(l.open(230400));
    l.exchange.setFraming({.echo = false, .wordCodes = true});
    QString body = QStringLiteral("untouched");
    QVERIFY(!l.exchange.queryDevice(QStringLiteral("AT\\H0"), body));
    QCOMPARE(l.exchange.lastFailure(), link::ExchangeFailure::ReplyTooLong);
    QCOMPARE(body, QStringLiteral("untouched"));
}

void TestPtyLink::reopenAfterClose()
{
    PtyLink l;
    l.pty.setResponder(okFor);
    l.exchange.setFraming({.echo = false, .wordCodes = true});
    for (int i = 0; i < 3; ++i) {
        QVERIFY(l.open(115200));
        QVERIFY(l.exchange.sendCommand(QStringLiteral("AT$S")));
        l.serial.closePort();
    }
}

// The one column says whether somebody reads, and is at the same time the expected result of the
// write.
void TestPtyLink::writeStallLimit_data()
{
    QTest::addColumn<bool>("drained");
    QTest::newRow("nobody reads: the write fails after the limit") << false;
    QTest::newRow("slow reader: each byte that leaves restarts the limit") << true;
}

// A block far larger than the terminal's buffers, with write time-outs that
// allow for ever, as during a firmware transfer.
void TestPtyLink::writeStallLimit()
{
    QFETCH(bool, drained);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // The other end cannot be opened until the master has been granted and unlocked.
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QString path = QString::fromLocal8Bit(::ptsname(master));
    link::QtSerialDevice device;
    QCOMPARE(device.open(path), link::PortError::None);
    QVERIFY(device.configure(2048, 2048));
    // The overall time-out is put out of reach, so only the stall limit set next can end the
    // write.
    QVERIFY(device.setWriteTimeouts(100000, INT_MAX));
    QVERIFY(device.setWriteStallLimit(1000));

    // The slow reader takes at most 64 KiB every 300 ms; it counts the
    // rounds in which it found bytes, the record of how long the block took.
    std::atomic<bool> stop{false};
    std::atomic<int> roundsWithBytes{0};
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    std::thread reader([&] {
        char buffer[16 * 1024];
        // Without drained the loop ends at once and nobody reads: the buffers fill up and the
        // write stalls.
        while (drained && !stop) {
            QThread::msleep(300);
            ssize_t n = 0, taken = 0;
            // The master does not block, so an empty terminal gives -1 and ends the round.
            // Otherwise four full buffers of 16 KiB reach the cap of 64 KiB.
            while (taken < 64 * 1024 && (n = ::read(master, buffer, sizeof buffer)) > 0)
                taken += n;
            if (taken > 0)
                ++roundsWithBytes;
        }
    });
    // At 64 KiB a round, 512 KiB take about eight rounds or 2.4 seconds, well over the limit of
    // 1000 ms, while the pause between two rounds stays under it.
    const QByteArray block(512 * 1024, 'x');
    const bool written = device.write(block.constData(), block.size());
    stop = true;
    // The reader has to be finished before master is closed and before its count is read. It
    // notices stop after one more round at the latest.
    reader.join();
    ::close(master);
    QCOMPARE(written, drained);
    if (!drained) {
        QCOMPARE(device.lastError(), link::PortError::WriteFailed);
    } else {
        // Eight rounds of 300 ms at least: far longer than the limit, yet the
        // write never stalled, since each round let bytes leave.
        QVERIFY2(roundsWithBytes >= 4, qPrintable(QString::number(roundsWithBytes)));
    }
}

RAVONEL_TEST_GUILESS_MAIN(TestPtyLink)
#include "tst_pty_link.moc"

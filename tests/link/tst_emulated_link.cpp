// The device link against the emulated adapter on a pseudo-terminal.
#include "emulated_peer.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
using EmulatedLink = test::LinkRig<test::EmulatedPeer>;
} // namespace

class TestEmulatedLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handshakeAndCommandInEachFraming_data();
    void handshakeAndCommandInEachFraming();
    void unfinishedUpdate();
    void portVanishesMidExchange();
    void probeFindsAnAdapterAt57600();
};

void TestEmulatedLink::handshakeAndCommandInEachFraming_data()
{
    QTest::addColumn<bool>("echo");
    QTest::addColumn<bool>("digits");
    QTest::newRow("echo, word codes") << true << false;
    QTest::newRow("echo, digit codes") << true << true;
    QTest::newRow("no echo, word codes") << false << false;
    QTest::newRow("no echo, digit codes") << false << true;
}

void TestEmulatedLink::handshakeAndCommandInEachFraming()
{
    QFETCH(bool, echo);
    QFETCH(bool, digits);
    emulator::Config config;
    config.echo = echo;
    config.codes = digits ? emulator::CodeMode::Digit : emulator::CodeMode::Word;
    EmulatedLink l(config);
    QCOMPARE(l.connection.probeAdapter(), link::ProbeOutcome::Answered);
    QCOMPARE(l.exchange.framing().echo, echo);
    QCOMPARE(l.exchange.framing().wordCodes, !digits);
    QCOMPARE(l.connection.deviceState(), link::AdapterNormal);
    QCOMPARE(l.serial.baudRate(), 230400);

    QVERIFY(l.exchange.sendCommand(QStringLiteral("AT&H1=0")));
    QString body;
    QVERIFY(l.exchange.queryDevice(QStringLiteral("AT&H1?"), body));
    QCOMPARE(body, QStringLiteral("\r\nAT&H1 = 0\r\n"));
    QVERIFY(!l.exchange.sendCommand(QStringLiteral("AT&H1=7"))); // out of range: ERROR
}

void TestEmulatedLink::unfinishedUpdate()
{
    emulator::Config config;
    config.romText = "ROM Version V0.00";
    EmulatedLink l(config);
    QCOMPARE(l.connection.probeAdapter(), link::ProbeOutcome::Answered);
    QCOMPARE(l.connection.deviceState(), link::UpdateUnfinished);
}

void TestEmulatedLink::portVanishesMidExchange()
{
    emulator::Config config;
    config.hangupAfter = 2; // the handshake, then the line goes dead on the next command
    EmulatedLink l(config);
    QCOMPARE(l.connection.probeAdapter(), link::ProbeOutcome::Answered);
    QVERIFY(!l.exchange.sendCommand(QStringLiteral("AT$S")));
    QVERIFY(!l.serial.isOpen());
    QString body = QStringLiteral("kept");
    QVERIFY(!l.exchange.queryDevice(QStringLiteral("AT$D2?"), body));
    QCOMPARE(body, QStringLiteral("kept"));
}

// Two silent speeds: three handshakes at each go unheard before the adapter
// answers at 57600 bit/s. What the adapter ignored is its own record; the
// handshake's waiting time is the virtual-clock connection tests' concern.
void TestEmulatedLink::probeFindsAnAdapterAt57600()
{
    emulator::Config config;
    config.requiredBaud = 57600;
    // Five times real time, not twenty: each unheard handshake must reach
    // the adapter as a line of its own, even when a busy machine delays the
    // adapter's thread.
    EmulatedLink l(config, 5.0);
    QCOMPARE(l.connection.probeAdapter(), link::ProbeOutcome::Answered);
    QCOMPARE(l.serial.baudRate(), 57600);
    QList<qint64> ignoredAt;
    for (const emulator::TraceEntry& entry : l.adapter.trace()) {
        if (entry.kind == emulator::TraceEntry::Kind::Ignored && entry.data.contains('\r'))
            ignoredAt.append(entry.number);
    }
    QCOMPARE(ignoredAt, (QList<qint64>{230400, 230400, 230400, 115200, 115200, 115200}));
    QCOMPARE(l.adapter.commandLines(), QList<QByteArray>{"ATI3"});
}

RAVONEL_TEST_GUILESS_MAIN(TestEmulatedLink)
#include "tst_emulated_link.moc"

// The line itself: the speed the adapter listens at, echo as bytes arrive,
// closing and reopening the port, and the trace of it all.
#include "adapter_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel::emulator;
using namespace ravonel::emulator::test;

namespace {

// The complete reply with echo off and word codes. Tests with echo on put the echoed line in front
// of it.
const QByteArray kRomReply = "\r\nATI3 = ROM Version V1.60\r\n\r\nOK\r\n";

// Looks at the whole trace given, so it tells that such an entry exists, not when it was made.
bool hasKind(const QList<TraceEntry>& trace, TraceEntry::Kind kind)
{
    return std::any_of(trace.begin(), trace.end(), [kind](const TraceEntry& entry) { return entry.kind == kind; });
}

} // namespace

class TestEmulatorLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineSpeed_data();
    void lineSpeed();
    void answersOnceTheSpeedMatches();
    void reopenedPortIsStillServed();
    void echoesBytesAsTheyArrive();
    void lineEditing_data();
    void lineEditing();
    void traceRecordsLinesSpeedsAndBytes();
    void waitingForCommandsTimesOut();
};

// A required speed of 0 accepts any client speed; any other value must match exactly.
void TestEmulatorLine::lineSpeed_data()
{
    QTest::addColumn<int>("requiredBaud");
    QTest::addColumn<int>("clientBaud");
    QTest::addColumn<bool>("answered");

    QTest::newRow("any speed at 9600") << 0 << 9600 << true;
    QTest::newRow("any speed at 230400") << 0 << 230400 << true;
    QTest::newRow("57600 at 57600") << 57600 << 57600 << true;
    QTest::newRow("57600 at 230400") << 57600 << 230400 << false;
    QTest::newRow("57600 at 115200") << 57600 << 115200 << false;
}

void TestEmulatorLine::lineSpeed()
{
    QFETCH(int, requiredBaud);
    QFETCH(int, clientBaud);
    QFETCH(bool, answered);

    Config config = echolessConfig();
    config.requiredBaud = requiredBaud;
    AdapterSession session(config, clientBaud);
    QVERIFY(session.ready());
    if (answered) {
        QCOMPARE(session.ask("ATI3"), kRomReply);
        // A served command leaves the reply as the newest entry of the trace.
        QCOMPARE(session.adapter.trace().last().kind, TraceEntry::Kind::Sent);
        return;
    }
    // Written directly, since no reply is due. The Ignored entry proves that the bytes reached the
    // adapter; without that wait the checks for no commands and no output could pass simply by
    // being early.
    QVERIFY(session.client->write("ATI3\r"));
    QVERIFY(session.adapter.waitForTrace([](const QList<TraceEntry>& trace) {
        return hasKind(trace, TraceEntry::Kind::Ignored);
    }, 3000));
    QCOMPARE(session.adapter.commandsHandled(), 0);
    QCOMPARE(session.adapter.sentBytes(), QByteArray());
    // The newest entry carries the speed the client used, not the one required.
    QCOMPARE(session.adapter.trace().last().number, clientBaud);
}

// The probe tries the fastest speed first; the adapter answers at its own only.
void TestEmulatorLine::answersOnceTheSpeedMatches()
{
    Config config = echolessConfig();
    config.requiredBaud = 57600;
    AdapterSession session(config, 230400);
    QVERIFY(session.ready());
    QVERIFY(session.client->write("ATI3\r"));
    QVERIFY(session.adapter.waitForTrace([](const QList<TraceEntry>& trace) {
        return hasKind(trace, TraceEntry::Kind::Ignored);
    }, 3000));
    QVERIFY(session.client->setSpeed(57600));
    // The line sent at the wrong speed must leave nothing behind: bytes kept from it would join
    // this command and spoil the exact reply.
    QCOMPARE(session.ask("ATI3"), kRomReply);

    QList<qint64> speeds;
    for (const TraceEntry& entry : session.adapter.trace()) {
        if (entry.kind == TraceEntry::Kind::Speed)
            speeds.append(entry.number);
        // Each command entry records the speed it was read at, so none may stem from the attempt
        // at 230400.
        if (entry.kind == TraceEntry::Kind::Command)
            QCOMPARE(entry.number, 57600);
    }
    QVERIFY(speeds.size() >= 2);
    // Only the last two speeds are compared, which leaves room for entries from before the client
    // set its own.
    QCOMPARE(speeds.mid(speeds.size() - 2), QList<qint64>({230400, 57600}));
}

void TestEmulatorLine::reopenedPortIsStillServed()
{
    AdapterSession session(echolessConfig());
    QVERIFY(session.ready());
    QCOMPARE(session.ask("AT"), kOk);
    for (int reopen = 0; reopen < 3; ++reopen) {
        // The new client is opened before the assignment destroys the old one, so the two overlap
        // briefly. It comes up at the default 115200.
        session.client = std::make_unique<PtyClient>(session.adapter.slavePath());
        QVERIFY(session.client->isOpen());
        QCOMPARE(session.ask("ATI3"), kRomReply);
    }
    QVERIFY(session.adapter.isServing());
}

void TestEmulatorLine::echoesBytesAsTheyArrive()
{
    AdapterSession session; // echo on
    QVERIFY(session.ready());
    QVERIFY(session.client->write("AT$D"));
    // No carriage return has been sent yet, so these four bytes can only be echo, not a reply to a
    // line.
    QCOMPARE(session.client->readCount(4, 3000), QByteArray("AT$D"));
    // The two writes form the single line AT$D2?. Only the second part is echoed here, followed by
    // the answer to the whole.
    QCOMPARE(session.ask("2?"), "2?\r\r\nAT$D2 = 1\r\n" + kOk);
}

void TestEmulatorLine::lineEditing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("line");

    // The backspace removes the 3 before it, and the 2 takes its place.
    QTest::newRow("backspace") << QByteArray("AT$D3\b2?") << QByteArray("AT$D2?");
    QTest::newRow("line feed passed over") << QByteArray("\nAT$D2?") << QByteArray("AT$D2?");
    // A line keeps its first 1024 bytes: 6 for the command and 1018 of the 2000 nines. The rest is
    // dropped and does not become a second line.
    QTest::newRow("overlong line cut") << "AT$D2?" + QByteArray(2000, '9') << "AT$D2?" + QByteArray(1018, '9');
}

void TestEmulatorLine::lineEditing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, line);

    AdapterSession session(echolessConfig());
    QVERIFY(session.ready());
    // The reply is not compared; the call serves to send the line and let the adapter finish it.
    session.ask(bytes);
    QCOMPARE(session.adapter.commandLines(), QList<QByteArray>({line}));
}

void TestEmulatorLine::traceRecordsLinesSpeedsAndBytes()
{
    QTemporaryDir dir;
    Config config;
    config.traceFile = dir.filePath("trace.txt");
    AdapterSession session(config, 115200);
    QVERIFY(session.ready());
    QCOMPARE(session.ask("ATI3"), "ATI3\r" + kRomReply);
    QCOMPARE(session.ask("AT$D2?"), "AT$D2?\r\r\nAT$D2 = 1\r\n" + kOk);

    const QList<TraceEntry> trace = session.adapter.trace();
    // Equal times are allowed, as two entries may fall within the same microsecond.
    for (qsizetype i = 1; i < trace.size(); ++i)
        QVERIFY(trace[i].micros >= trace[i - 1].micros);
    QCOMPARE(session.adapter.commandLines(), QList<QByteArray>({"ATI3", "AT$D2?"}));
    // Echo and replies stand in one sequence, in the order they went out.
    QCOMPARE(session.adapter.sentBytes(), "ATI3\r" + kRomReply + "AT$D2?\r\r\nAT$D2 = 1\r\n" + kOk);

    // The file is read only after the adapter has stopped writing to it.
    session.adapter.stop();
    QFile file(config.traceFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains(" speed 115200\n"));
    QVERIFY(text.contains(" command @115200 ATI3\n"));
    // Here the carriage returns and line feeds of the reply are written as backslash and letter;
    // only the final one is a real line end.
    QVERIFY(text.contains(" sent \\r\\nATI3 = ROM Version V1.60\\r\\n\\r\\nOK\\r\\n\n"));
    // Since line feeds in the data are escaped, each entry takes exactly one line of the file.
    QCOMPARE(text.count('\n'), trace.size());
}

void TestEmulatorLine::waitingForCommandsTimesOut()
{
    AdapterSession session(echolessConfig());
    QVERIFY(session.ready());
    // Nothing has been sent, so the wait must end by itself and report failure; the same wait
    // succeeds once a line arrives.
    QVERIFY(!session.adapter.waitForCommands(1, 50));
    QVERIFY(session.client->write("AT\r"));
    QVERIFY(session.adapter.waitForCommands(1, 3000));
}

RAVONEL_TEST_GUILESS_MAIN(TestEmulatorLine)
#include "tst_emulator_line.moc"

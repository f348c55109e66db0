// Faults injected into the adapter's answers, and changes to them between steps.
#include "adapter_session.h"

#include <QTest>
#include "test_registry.h"

using namespace ravonel::emulator;
using namespace ravonel::emulator::test;

namespace {

// Selects which container of Config namedLines fills. The first two need only the command line;
// the raw ones also map it to the bytes to send.
enum class Fault { ErrorOn, SilentOn, RawBody, RawReply };

} // namespace

// Lets Fault travel through the test table as a QVariant. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Fault)

class TestEmulatorFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namedLines_data();
    void namedLines();
    // The count starts at 1 and the error strikes once: with 2, the first and third lines get OK.
    void errorAtCountsCommandLines();
    void hangUpAfterCommandLine();
    void faultsChangeBetweenSteps();
    void pacedReplyTakesTenBitTimesPerByte();
};

// target is the line the fault is tied to and line is the one really sent. Where they differ, the
// fault must not strike.
void TestEmulatorFaults::namedLines_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("a1After"); // $A1 after the line: was the line carried out?

    QTest::newRow("error on a query") << Fault::ErrorOn << QByteArray("AT$D2?") << QByteArray() << QByteArray("AT$D2?")
                                      << kError << QByteArray("1");
    // The fault is tied to the whole line, so another query that also starts with AT$D is answered
    // normally.
    QTest::newRow("error on another line") << Fault::ErrorOn << QByteArray("AT$D2?") << QByteArray()
                                           << QByteArray("AT$D3?") << "\r\nAT$D3 = 1\r\n" + kOk << QByteArray("1");
    // $A1 keeps its 1: the error replaces the write and does not merely follow it.
    QTest::newRow("error on a write, not carried out")
        << Fault::ErrorOn << QByteArray("AT$A1=2") << QByteArray() << QByteArray("AT$A1=2") << kError
        << QByteArray("1");
    QTest::newRow("silence on a write, not carried out")
        << Fault::SilentOn << QByteArray("AT$A1=2") << QByteArray() << QByteArray("AT$A1=2") << QByteArray()
        << QByteArray("1");
    // Counterpart of the row before: a write of another value to the same register gets its OK and
    // is carried out.
    QTest::newRow("silence on another line") << Fault::SilentOn << QByteArray("AT$A1=2") << QByteArray()
                                             << QByteArray("AT$A1=0") << kOk << QByteArray("0");
    // A raw body replaces only the text part; the adapter still adds its own result code.
    QTest::newRow("raw body") << Fault::RawBody << QByteArray("AT$A21?") << QByteArray("\r\nAT$A21 = \r\n")
                              << QByteArray("AT$A21?") << "\r\nAT$A21 = \r\n" + kOk << QByteArray("1");
    // The body goes out as given, even with a value of a form that a pair register refuses in a
    // write.
    QTest::newRow("raw body with two slashes")
        << Fault::RawBody << QByteArray("AT&Z105?") << QByteArray("\r\nAT&Z105 = 1/2/3\r\n")
        << QByteArray("AT&Z105?") << "\r\nAT&Z105 = 1/2/3\r\n" + kOk << QByteArray("1");
    // A raw reply is everything the program receives; no result code follows the 4.
    QTest::newRow("raw reply") << Fault::RawReply << QByteArray("ATI3") << QByteArray("4\r") << QByteArray("ATI3")
                               << QByteArray("4\r") << QByteArray("1");
    // Commands are taken in either case, but the fault compares the bytes as they came. The
    // lower-case line therefore misses the fault, gets OK and sets $A1 to 2.
    QTest::newRow("line compared as received")
        << Fault::ErrorOn << QByteArray("AT$A1=2") << QByteArray() << QByteArray("at$a1=2") << kOk << QByteArray("2");
}

void TestEmulatorFaults::namedLines()
{
    QFETCH(Fault, fault);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, a1After);

    Config config = echolessConfig();
    // The bytes column matters only to the raw faults; it is empty in the other rows.
    switch (fault) {
    case Fault::ErrorOn: config.errorOn.insert(target); break;
    case Fault::SilentOn: config.silentOn.insert(target); break;
    case Fault::RawBody: config.rawBody.insert(target, bytes); break;
    case Fault::RawReply: config.rawReply.insert(target, bytes); break;
    }
    AdapterSession session(config);
    QVERIFY(session.ready());
    QCOMPARE(session.ask(line), reply);
    // Read from the adapter itself, not over the line, so the injected fault cannot distort this
    // check.
    QCOMPARE(session.adapter.registerValue("$A1"), a1After);
}

void TestEmulatorFaults::errorAtCountsCommandLines()
{
    Config config = echolessConfig();
    config.errorAt = 2;
    AdapterSession session(config);
    QVERIFY(session.ready());
    QCOMPARE(session.ask("AT"), kOk);
    QCOMPARE(session.ask("AT"), kError);
    QCOMPARE(session.ask("AT"), kOk);
}

void TestEmulatorFaults::hangUpAfterCommandLine()
{
    Config config = echolessConfig();
    // The first line is answered as usual; the second gets no reply and the line drops.
    config.hangupAfter = 2;
    AdapterSession session(config);
    QVERIFY(session.ready());
    QCOMPARE(session.ask("AT"), kOk);
    // Shows that the line was still up after the first command, so the hang-up belongs to the
    // second.
    QVERIFY(!session.client->hungUp(50));
    QCOMPARE(session.ask("ATI4"), QByteArray()); // the line drops while the program waits
    QVERIFY(session.client->hungUp(2000));
    QVERIFY(!session.adapter.isServing());
    QCOMPARE(session.adapter.trace().last().data, "hang-up");
    // With the line down no third command can arrive, so the wait has to run out.
    QVERIFY(!session.adapter.waitForCommands(3, 100));
}

void TestEmulatorFaults::faultsChangeBetweenSteps()
{
    AdapterSession session(echolessConfig());
    QVERIFY(session.ready());
    QCOMPARE(session.ask("AT"), kOk);
    session.adapter.updateConfig([](Config& live) { live.errorOn.insert("AT"); });
    QCOMPARE(session.ask("AT"), kError);
    // The error on AT is lifted in the same change; left in place, it would hide the new echo and
    // code modes.
    session.adapter.updateConfig([](Config& live) {
        live.errorOn.clear();
        live.echo = true;
        live.codes = CodeMode::Digit;
    });
    // The echo AT with its carriage return comes first, then the digit code 0 for OK.
    QCOMPARE(session.ask("AT"), "AT\r0\r");
    QVERIFY(session.adapter.config().echo);
}

// Each byte of a paced reply is traced when it goes out; at 9600 bits per
// second they leave at least 10/9600 s apart.
void TestEmulatorFaults::pacedReplyTakesTenBitTimesPerByte()
{
    Config config = echolessConfig();
    config.pace = true;
    AdapterSession session(config, 9600);
    QVERIFY(session.ready());
    // Entries made while the session started are left out of the timing.
    const qsizetype mark = session.adapter.trace().size();
    const QByteArray reply = session.ask("ATI3");
    QCOMPARE(reply, "\r\nATI3 = ROM Version V1.60\r\n" + kOk);

    QList<qint64> times;
    const QList<TraceEntry> trace = session.adapter.trace();
    for (qsizetype i = mark; i < trace.size(); ++i) {
        if (trace[i].kind == TraceEntry::Kind::Sent) {
            // A paced reply has one trace entry per byte, which is what lets the entries be
            // counted as bytes below.
            QCOMPARE(trace[i].data.size(), 1);
            times.append(trace[i].micros);
        }
    }
    // Echo is off, so the entries since the mark are the reply and nothing else.
    QCOMPARE(times.size(), reply.size());
    // Integer division cuts 1041.67 to 1041, which keeps the bound just under the true byte time.
    const qint64 byteMicros = 10'000'000 / 9600;
    // n bytes have n - 1 intervals between them: the 34 bytes of this reply must span at least 33
    // * 1041 = 34353 us. Only the whole span is checked, so one byte leaving late and the next
    // catching up does no harm.
    QVERIFY2(times.last() - times.first() >= (times.size() - 1) * byteMicros,
             QByteArray::number(times.last() - times.first()).constData());
}

RAVONEL_TEST_GUILESS_MAIN(TestEmulatorFaults)
#include "tst_emulator_faults.moc"

// The traffic trace: what the serial link reports, as the lines a support
// person reads.
#include "link/trace_file.h"
#include "link_fixture.h"
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using test::LinkFixture;

namespace {
// The link on a scripted port with a recorder whose time stamps are the
// virtual clock's.
struct TracedLink {
    TracedLink() : recorder([this](QByteArrayView line) { lines << QString::fromLatin1(line); },
                            [this] { return f.clock.now - start; })
    {
        f.serial.setTraceSink(&recorder);
    }
    LinkFixture f{false};
    double start = f.clock.now;
    QStringList lines;
    link::TraceRecorder recorder;
};
} // namespace

class TestTrace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quoting_data();
    void quoting();
    void commandAndReplyInOrder();
    void silenceFailureAndClose();
    void traceFileAppendsAndOptionWinsOverEnvironment();
};

void TestTrace::quoting_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("quoted");
    QTest::newRow("plain") << QByteArray("AT$S") << QByteArray("\"AT$S\"");
    QTest::newRow("line ends") << QByteArray("\r\nOK\r\n") << QByteArray("\"\\r\\nOK\\r\\n\"");
    QTest::newRow("quote and backslash") << QByteArray("\\T1/2*\"") << QByteArray("\"\\\\T1/2*\\\"\"");
    QTest::newRow("control and 8-bit") << QByteArray("\x00\x1b\x83\xff", 4) << QByteArray("\"\\x00\\x1B\\x83\\xFF\"");
}

void TestTrace::quoting()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, quoted);
    QCOMPARE(link::quoteTraceBytes(bytes), quoted);
}

// The reply's bytes come one read at a time and make one line, stamped when
// the first of them arrived.
void TestTrace::commandAndReplyInOrder()
{
    TracedLink t;
    t.f.port.replyLatency = 0.004;
    t.f.port.answer("AT$S", "AT$S\r\r\nOK\r\n");
    QVERIFY(t.f.serial.OpenPort(1));
    QVERIFY(t.f.serial.ConfigurePort());
    QVERIFY(t.f.serial.SetBaudRate(230400));
    link::AtExchange exchange(t.f.serial);
    exchange.echoEnabled = exchange.verboseEnabled = true;
    QVERIFY(exchange.SendCommand(QStringLiteral("AT$S")));
    t.recorder.flush();
    const QStringList expected{
        "0.000000 open COM1 /dev/fake-com1\n",
        "0.000000 speed 230400\n",
        "0.050000 send \"AT$S\\r\"\n",
        "0.054000 recv \"AT$S\\r\\r\\nOK\\r\\n\"\n",
    };
    QCOMPARE(t.lines, expected);
}

void TestTrace::silenceFailureAndClose()
{
    TracedLink t;
    QVERIFY(t.f.serial.OpenPort(1));
    t.f.port.feed("0\r");
    QChar ch;
    QVERIFY(t.f.serial.ReadByte(ch, 2));
    QVERIFY(t.f.serial.ReadByte(ch, 2));
    QVERIFY(!t.f.serial.ReadByte(ch, 2));
    t.f.port.failWriteAtCall = 1;
    QVERIFY(!t.f.serial.WriteChars(QStringLiteral("AT\r")));
    t.f.serial.ClosePort();
    t.f.serial.ClosePort(); // closed already: nothing more to report
    QCOMPARE(t.lines.size(), 5);
    QVERIFY2(t.lines[1].endsWith(" recv \"0\\r\"\n"), qPrintable(t.lines[1]));
    QVERIFY2(t.lines[2].endsWith(" timeout after 2 s of silence\n"), qPrintable(t.lines[2]));
    QVERIFY2(t.lines[3].endsWith(" send-failed \"AT\\r\"\n"), qPrintable(t.lines[3]));
    QVERIFY2(t.lines[4].endsWith(" close\n"), qPrintable(t.lines[4]));
    // Time stamps never go back.
    double previous = -1;
    for (const QString& line : std::as_const(t.lines)) {
        const double stamp = line.section(u' ', 0, 0).toDouble();
        QVERIFY(stamp >= previous);
        previous = stamp;
    }
}

void TestTrace::traceFileAppendsAndOptionWinsOverEnvironment()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    qputenv("RAVONEL_TRACE", dir.filePath(QStringLiteral("env.txt")).toLocal8Bit());
    QStringList args{"read", "--trace", path};
    QString chosen, error;
    QVERIFY(link::takeTraceOption(args, chosen, &error));
    QCOMPARE(chosen, path);
    QCOMPARE(args, QStringList{"read"});
    QVERIFY(link::takeTraceOption(args, chosen, &error));
    QCOMPARE(chosen, dir.filePath(QStringLiteral("env.txt")));
    args = QStringList{"--trace"};
    QVERIFY(!link::takeTraceOption(args, chosen, &error));
    qunsetenv("RAVONEL_TRACE");

    for (int run = 0; run < 2; ++run) {
        LinkFixture f(false);
        link::TraceFile trace;
        QVERIFY(trace.open(path, "tst_trace", &error));
        f.serial.setTraceSink(trace.sink());
        QVERIFY(f.serial.OpenPort(1));
        f.serial.ClosePort();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 7); // two runs of three lines, and the end of the last line
    QVERIFY(lines[0].contains(" note trace started by tst_trace pid "));
    QVERIFY(lines[4].contains(" open COM1 /dev/fake-com1"));
    link::TraceFile unwritable;
    QVERIFY(!unwritable.open(dir.filePath(QStringLiteral("no/such/dir/trace.txt")), "tst_trace", &error));
    QVERIFY(error.contains(QStringLiteral("no/such/dir/trace.txt")));
    QCOMPARE(unwritable.sink(), nullptr);
}

RAVONEL_TEST_GUILESS_MAIN(TestTrace)
#include "tst_trace.moc"

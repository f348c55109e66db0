// The traffic trace: what the serial link reports, as the lines a support
// person reads.
#include "link/trace_file.h"
#include "link_fixture.h"
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ravonel;
using test::LinkFixture;

namespace {
// The link on a scripted port with a recorder whose time stamps are the
// virtual clock's.
struct TracedLink {
    // The recorder gets two callbacks, one taking finished lines and one giving the time.
    // Subtracting start makes the stamps begin at 0. Both capture this, so the struct must stay
    // where it was built.
    TracedLink() : recorder([this](QByteArrayView line) { lines << QString::fromLatin1(line); },
                            [this] { return f.clock.now - start; })
    {
        // Set before any test opens the port, so that the opening is traced too.
        f.serial.setTraceSink(&recorder);
    }
    // The order of the members matters: start reads the clock of f while it is being initialized,
    // so f has to come first.
    LinkFixture f{false};
    double start = f.clock.now;
    QStringList lines;
    link::TraceRecorder recorder;
};
} // namespace

// The tests work at two levels: through TracedLink they compare the recorder's lines in memory,
// and through TraceFile they check real files, FIFOs and pipes.
class TestTrace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quoting_data();
    void quoting();
    void commandAndReplyInOrder();
    void silenceFailureAndClose();
    void traceFileAppendsAndOptionWinsOverEnvironment();
    void fileThatCannotBeOpened_data();
    void fileThatCannotBeOpened();
    void failedWriteStopsTheTraceWithOneWarning_data();
    void failedWriteStopsTheTraceWithOneWarning();
    void ownDescriptorByName();
};

void TestTrace::quoting_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("quoted");
    QTest::newRow("plain") << QByteArray("AT$S") << QByteArray("\"AT$S\"");
    QTest::newRow("line ends") << QByteArray("\r\nOK\r\n") << QByteArray("\"\\r\\nOK\\r\\n\"");
    // Quote and backslash are escaped themselves, so a quoted text has one reading: a backslash
    // byte followed by "r" cannot be taken for a carriage return.
    QTest::newRow("quote and backslash") << QByteArray("\\T1/2*\"") << QByteArray("\"\\\\T1/2*\\\"\"");
    // The length is given because the first byte is a NUL, at which the constructor without a
    // length would stop and yield an empty array.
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
    // With the 0.05 s pause before the command this gives the stamps below: sent at 0.050, first
    // reply byte at 0.054.
    t.f.port.replyLatency = 0.004;
    t.f.port.answer("AT$S", "AT$S\r\r\nOK\r\n");
    QVERIFY(t.f.serial.openPort(1));
    QVERIFY(t.f.serial.configurePort());
    QVERIFY(t.f.serial.setBaudRate(230400));
    link::AtExchange exchange(t.f.serial);
    exchange.setFraming({.echo = true, .wordCodes = true});
    QVERIFY(exchange.sendCommand(QStringLiteral("AT$S")));
    // The received bytes are gathered while more may follow, so the last line has to be pushed out
    // before the comparison.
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
    QVERIFY(t.f.serial.openPort(1));
    // Two bytes taken by two reads must give one "recv" line. The third read finds nothing and
    // adds the timeout line after it.
    t.f.port.feed("0\r");
    QChar ch;
    QVERIFY(t.f.serial.readByte(ch, 2));
    QVERIFY(t.f.serial.readByte(ch, 2));
    QVERIFY(!t.f.serial.readByte(ch, 2));
    // The second character fails, but the trace quotes the command as a whole, not the part that
    // got out.
    t.f.port.failWriteAtCall = 1;
    QVERIFY(!t.f.serial.writeChars(QStringLiteral("AT\r")));
    t.f.serial.closePort();
    t.f.serial.closePort(); // closed already: nothing more to report
    // Open, recv, timeout, send-failed and close. The indexes below rely on this count.
    QCOMPARE(t.lines.size(), 5);
    QVERIFY2(t.lines[1].endsWith(" recv \"0\\r\"\n"), qPrintable(t.lines[1]));
    QVERIFY2(t.lines[2].endsWith(" timeout after 2 s of silence\n"), qPrintable(t.lines[2]));
    QVERIFY2(t.lines[3].endsWith(" send-failed \"AT\\r\"\n"), qPrintable(t.lines[3]));
    QVERIFY2(t.lines[4].endsWith(" close\n"), qPrintable(t.lines[4]));
    // Time stamps never go back.
    double previous = -1;
    // The stamp is the text before the first space. Equal stamps are allowed, since several events
    // can happen without the virtual clock moving.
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
    // The variable names another file than the option does, so the chosen path shows which of the
    // two was used.
    qputenv("RAVONEL_TRACE", dir.filePath(QStringLiteral("env.txt")).toLocal8Bit());
    QStringList args{"read", "--trace", path};
    QString chosen, error;
    // Taking the option removes both it and its value from the arguments. The second call
    // therefore finds none and falls back to the environment.
    QVERIFY(link::takeTraceOption(args, chosen, &error));
    QCOMPARE(chosen, path);
    QCOMPARE(args, QStringList{"read"});
    QVERIFY(link::takeTraceOption(args, chosen, &error));
    QCOMPARE(chosen, dir.filePath(QStringLiteral("env.txt")));
    // An option without its value is an error, even though the environment could supply a path.
    args = QStringList{"--trace"};
    QVERIFY(!link::takeTraceOption(args, chosen, &error));
    // The environment belongs to the whole process, so the variable must not stay set for later
    // tests.
    qunsetenv("RAVONEL_TRACE");

    // The trace object ends with each pass, so the second pass opens a file that already has
    // content and must add to it.
    for (int run = 0; run < 2; ++run) {
        LinkFixture f(false);
        link::TraceFile trace;
        QVERIFY(trace.open(path, "tst_trace", &error));
        f.serial.setTraceSink(trace.sink());
        QVERIFY(f.serial.openPort(1));
        f.serial.closePort();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 7); // two runs of three lines, and the end of the last line
    QVERIFY(lines[0].contains(" note trace started by tst_trace pid "));
    // Each run writes note, open and close, so index 3 is the second run's note and index 4 its
    // open.
    QVERIFY(lines[4].contains(" open COM1 /dev/fake-com1"));
    link::TraceFile unwritable;
    QVERIFY(!unwritable.open(dir.filePath(QStringLiteral("no/such/dir/trace.txt")), "tst_trace", &error));
    QVERIFY(error.contains(QStringLiteral("no/such/dir/trace.txt")));
    QCOMPARE(unwritable.sink(), nullptr);
}

// Opening never waits and says why it failed; a FIFO without a reader is
// refused at once instead of blocking until one comes.
void TestTrace::fileThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO without a reader") << "fifo" << "a FIFO that no program reads";
    // The name "." leads to the temporary directory itself, which exists but cannot be opened for
    // writing.
    QTest::newRow("directory") << "." << "Is a directory";
    QTest::newRow("missing directory") << "no/such/dir/trace.txt" << "No such file or directory";
}

void TestTrace::fileThatCannotBeOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Made for all rows, though only the first one opens it.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    int warnings = 0;
    link::TraceFile trace([&warnings](const QString&) { ++warnings; });
    QString error;
    QVERIFY(!trace.open(path, "tst_trace", &error));
    QVERIFY2(error.contains(path) && error.contains(reason), qPrintable(error));
    QCOMPARE(trace.sink(), nullptr);
    // A failed opening is reported through the error text alone; the warning callback is for a
    // trace that breaks later.
    QCOMPARE(warnings, 0);
}

// A write that fails later gives up the trace with one warning; the link
// goes on as before.
void TestTrace::failedWriteStopsTheTraceWithOneWarning_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // /dev/full can be opened like a normal device, but writing to it fails with ENOSPC, so the
    // failure comes only after a successful open.
    QTest::newRow("full device") << "/dev/full" << "No space left on device";
    QTest::newRow("reader gone") << "fifo" << "Broken pipe";
}

void TestTrace::failedWriteStopsTheTraceWithOneWarning()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // By default, writing to a FIFO whose reader has gone would end the test process by signal;
    // ignored, the write fails with EPIPE.
    std::signal(SIGPIPE, SIG_IGN); // as the programs do
    QTemporaryDir dir;
    int reader = -1;
    QString path = target;
    if (target == QLatin1String("fifo")) {
        path = dir.filePath(target);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The reader must exist before the trace opens, as a FIFO without one is refused.
        // O_NONBLOCK lets this open return although there is no writer yet.
        reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    }
    QStringList warnings;
    link::TraceFile trace([&warnings](const QString& warning) { warnings << warning; });
    QString error;
    QVERIFY2(trace.open(path, "tst_trace", &error), qPrintable(error));
    // Closed only after the trace has opened, so that its later writes meet a broken pipe.
    if (reader >= 0)
        ::close(reader);

    LinkFixture f(false);
    f.serial.setTraceSink(trace.sink());
    f.port.answer("AT$S", "\r\nOK\r\n");
    QVERIFY(f.serial.openPort(1));
    f.exchange.setFraming({.echo = false, .wordCodes = true});
    QVERIFY(f.exchange.sendCommand(QStringLiteral("AT$S")));
    // The second command shows that the link still works, and gives the trace another chance to
    // warn, which the count of one below rules out.
    QVERIFY(f.exchange.sendCommand(QStringLiteral("AT$S")));
    f.serial.closePort();
    QVERIFY(trace.stopped());
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(path) && warnings.first().contains(reason), qPrintable(warnings.first()));
}

// "/dev/stderr" and its kind trace into the program's own descriptor, which
// a socket or a pipe behind it cannot be opened anew for.
void TestTrace::ownDescriptorByName()
{
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    {
        // The inner block ends the trace before the pipe is read, so what it had to write is in
        // the pipe by then.
        link::TraceFile trace;
        QString error;
        QVERIFY2(trace.open(QStringLiteral("/dev/fd/%1").arg(ends[1]), "tst_trace", &error), qPrintable(error));
        ::close(ends[1]); // the trace holds a descriptor of its own
        LinkFixture f(false);
        f.serial.setTraceSink(trace.sink());
        QVERIFY(f.serial.openPort(1));
        f.serial.closePort();
        QVERIFY(!trace.stopped());
    }
    QByteArray text(4096, '\0');
    // One read is enough: the few short lines are already waiting in the pipe and fit into the
    // buffer.
    const ssize_t got = ::read(ends[0], text.data(), text.size());
    ::close(ends[0]);
    // Checked before truncating, because a failed read returns -1, which is no usable length.
    QVERIFY(got > 0);
    text.truncate(got);
    QVERIFY2(text.contains(" note trace started by tst_trace pid ") && text.contains(" open COM1 /dev/fake-com1\n")
                 && text.endsWith(" close\n"),
             text.constData());
}

RAVONEL_TEST_GUILESS_MAIN(TestTrace)
#include "tst_trace.moc"

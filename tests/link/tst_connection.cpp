/*
 * Exercises the connection layer in two halves: finding the adapter on a serial line, and
 * remembering the chosen port in COMPORT.DAT. The first half scripts a port through LinkFixture,
 * lets the handshake or the probe run on a virtual clock, and reads the outcome from the device
 * state, the line speeds tried and the lines sent. The second half works on real files in
 * temporary directories, because links, FIFOs and directory permissions are what it is about. A
 * fixture built with false starts with its port closed, as the probe opens the port itself; the
 * handshake needs it open beforehand.
 */
#include "link_fixture.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <future>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "test_registry.h"

using namespace ravonel;
using test::LinkFixture;

namespace {
// The responder sees the line with its CR, while port.lines lists the same line without it.
const QByteArray identifyLine("ATI3\r");

// An adapter that identifies itself only at one line speed.
void answerOnlyAt(LinkFixture& f, int rate, const QByteArray& reply)
{
    // The function outlives this call, so rate and reply are copied; f is only referenced, which
    // holds because the function is stored inside f. The speed is looked up for every line, so the
    // answer starts as soon as the probe reaches the right rate. An empty reply stands for
    // silence.
    f.port.respond = [&f, rate, reply](const QByteArray& line) {
        return line == identifyLine && f.port.lineSpeed() == rate ? reply : QByteArray();
    };
}
// Runs work on a thread of its own. Should it block on the FIFO at fifoPath
// for more than two seconds, a writer (or reader) opened on the FIFO releases
// it and the call counts as blocked.
bool finishesWithoutBlocking(const std::function<void()>& work, const QString& fifoPath)
{
    // The async policy forces a real thread; a deferred task would not start until something
    // waited for it.
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready)
        return true;
    const QByteArray native = QFile::encodeName(fifoPath);
    // The reader comes first because a non-blocking open for writing fails on a FIFO that nobody
    // has open for reading.
    const int reader = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
    // The work refers to the caller's local variables, so the thread must have ended before this
    // function returns.
    done.wait();
    for (const int fd : {reader, writer})
        if (fd >= 0)
            ::close(fd);
    return false;
}

// A directory in which no new entry can be made while existing files stay
// writable: by its permissions for a user, by the immutable flag for root.
class SealedDirectory {
public:
    // For an ordinary user the permissions are enough. Root passes over them, so the probe file
    // can still be created and the immutable flag is tried next. The last check records whether
    // either one worked, since a file system may support neither.
    explicit SealedDirectory(const QString& path) : path_(path)
    {
        ::chmod(QFile::encodeName(path).constData(), 0555);
        if (canCreate())
            setImmutable(true);
        sealed_ = !canCreate();
    }
    ~SealedDirectory()
    {
        // The flag has to go first: an immutable directory refuses the chmod, and the temporary
        // directory could not be removed afterwards.
        setImmutable(false);
        ::chmod(QFile::encodeName(path_).constData(), 0755);
    }
    bool sealed() const { return sealed_; }

private:
    // Creates a file for real instead of reading the permission bits, which say nothing about root
    // or the immutable flag. The probe file is removed again so that it does not show up among the
    // directory's entries.
    bool canCreate() const
    {
        QFile probe(path_ + QStringLiteral("/probe"));
        const bool created = probe.open(QIODevice::WriteOnly);
        if (created)
            probe.remove();
        return created;
    }
    void setImmutable(bool on)
    {
        // The flags are reached through an open descriptor, and a directory can only be opened for
        // reading.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        // The present flags are read first so that only the immutable bit changes and the others
        // are written back as they were. Where the file system has no such flags, nothing is set
        // and sealed() tells the test.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QString path_;
    bool sealed_ = false;
};

// The marker text keeps a file that cannot be opened apart from an empty one in a comparison.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// QVERIFY returns from the function it stands in, so a failed open is recorded and ends this
// helper, not the calling test. The file is closed on return, so the content is there for the next
// step.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handshake_data();
    void handshake();
    void handshakeWriteFailureMeansNoAdapter();
    void handshakeStopsListeningToEndlessTalk();
    void probeFindsTheThirdSpeed();
    void probeWithoutAnswerMakes18Handshakes();
    void probeSkipsRefusedSpeeds();
    void probeNeverReportsASpeedTheLineDoesNotHave();
    void probeWithoutAnswerNotesTheModemLines();
    void probeUnusablePort_data();
    void probeUnusablePort();
    void loadPortChoice_data();
    void loadPortChoice();
    void savePortChoice();
    void savePortChoiceInUnwritableDirectory();
    void portChoiceNotARegularFile_data();
    void portChoiceNotARegularFile();
    void savePortChoiceWritesThroughALink();
    void savePortChoiceInSealedDirectory();
};

void TestConnection::handshake_data()
{
    QTest::addColumn<bool>("echoBefore");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("deviceState");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<bool>("verbose");

    // The text ends with its own CR LF, so a digit code can follow directly, while a word code
    // brings another CR LF in front.
    const QByteArray info("\r\nATI3 = ROM Version V1.50\r\n");
    // deviceState starts at 0 so that "left as it was" shows.
    // clang-format off
    QTest::newRow("echo, word codes")      << false << ("ATI3\r" + info + "\r\nOK\r\n") << true << 1 << true << true;
    // In the first three rows echoBefore is the opposite of the expected echo, so the setting must
    // really come from the reply.
    QTest::newRow("no echo, digit codes")  << true  << (info + "0\r")                 << true  << 1 << false << false;
    QTest::newRow("echo, digit codes")     << false << ("ATI3\r" + info + "0\r")      << true  << 1 << true  << false;
    // V0.00 gives state 2 and a successful handshake even with ERROR behind it, or with no line
    // end as in the next row. With V1.50 the same endings make the handshake fail.
    QTest::newRow("unfinished update")     << false << QByteArray("ATI3\r\r\nATI3 = ROM Version V0.00\r\n\r\nERROR\r\n") << true << 2 << true << true;
    QTest::newRow("unfinished, no line end") << false << QByteArray("\r\nATI3 = ROM Version V0.00xyz") << true << 2 << false << true;
    // One extra blank moves the version text by a column, and it is no longer recognised: the
    // state stays 0 although OK follows.
    QTest::newRow("version one further right") << false << QByteArray("\r\nATI3 =  ROM Version V1.50\r\n\r\nOK\r\n") << false << 0 << false << true;
    // The version is recognised, so the state becomes 1 even though the handshake itself fails.
    QTest::newRow("error code")            << false << (info + "\r\nERROR\r\n")         << false << 1 << false << true;
    QTest::newRow("no line end")           << false << QByteArray("\r\nATI3 = ROM Version V1.50") << false << 1 << false << true;
    QTest::newRow("silence keeps echo")    << true  << QByteArray()                     << false << 0 << true  << true;
    // Four bytes are too few to judge the echo by, so the earlier setting stays, as it does after
    // silence.
    QTest::newRow("short reply keeps echo") << true << QByteArray("OK\r\n")             << false << 0 << true  << true;
    QTest::newRow("other text")            << false << QByteArray("\r\nATI3 = Hello\r\n\r\nOK\r\n") << false << 0 << false << true;
    // clang-format on
}

void TestConnection::handshake()
{
    QFETCH(bool, echoBefore);
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(int, deviceState);
    QFETCH(bool, echo);
    QFETCH(bool, verbose);

    LinkFixture f(false);
    f.link.lost(); // a state the handshake does not set itself
    QVERIFY(f.open());
    // Word codes start switched off, so the rows that expect them show that the handshake turned
    // them on, even after silence.
    f.exchange.setFraming({.echo = echoBefore, .wordCodes = false});
    f.port.answer("ATI3", reply);
    QCOMPARE(f.connection.handshake(), ok);
    QCOMPARE(static_cast<int>(f.connection.deviceState()), deviceState);
    QCOMPARE(f.exchange.framing().echo, echo);
    QCOMPARE(f.exchange.framing().wordCodes, verbose);
    QCOMPARE(f.port.lines, QList<QByteArray>{"ATI3"});
    // The reply is over only after 2 (rounded) seconds of silence.
    QVERIFY(f.clock.elapsed >= 2.0 && f.clock.elapsed <= 4.1);
}

void TestConnection::handshakeWriteFailureMeansNoAdapter()
{
    LinkFixture f;
    // Call 0 is the first character, so nothing of the identify line gets out.
    f.port.failWriteAtCall = 0;
    QVERIFY(!f.connection.handshake());
    QCOMPARE(f.connection.deviceState(), link::NoAdapter);
}

// Another device on the port that talks without a pause (a receiver
// sending its sentences): the handshake stops listening after 1 MiB.
void TestConnection::handshakeStopsListeningToEndlessTalk()
{
    LinkFixture f;
    QByteArray talk;
    // The loop runs until the talk is longer than the limit, so at least one byte must be left
    // over for the last check.
    while (talk.size() <= link::longestReply)
        talk += "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
    f.port.answer("ATI3", talk);
    QVERIFY(!f.connection.handshake());
    QVERIFY(f.port.inputWaiting()); // the rest was never read
}

void TestConnection::probeFindsTheThirdSpeed()
{
    LinkFixture f(false);
    answerOnlyAt(f, 57600, "\r\nATI3 = ROM Version V1.60\r\n\r\nOK\r\n");
    QCOMPARE(f.connection.probeAdapter(), link::ProbeOutcome::Answered);
    // The list ends at 57600 because the probe stops at the first speed that answers and leaves
    // the port open there.
    QCOMPARE(f.port.rates, (QList<int>{230400, 115200, 57600}));
    QCOMPARE(f.port.lines.size(), 7); // three tries at each silent speed
    QVERIFY(f.serial.isOpen());
    QCOMPARE(f.serial.baudRate(), 57600);
    QCOMPARE(f.port.writeConstant, 1500);
    // Only the start of the event list is compared: the port is configured and given its time-outs
    // before the first speed is set and the first handshake sent.
    const QStringList opening{"open /dev/fake-com1", "configure", "timeouts 0 1500", "baud 230400", "pump"};
    QCOMPARE(f.port.events.mid(0, opening.size()), opening);
}

void TestConnection::probeWithoutAnswerMakes18Handshakes()
{
    LinkFixture f(false);
    QCOMPARE(f.connection.probeAdapter(), link::ProbeOutcome::NoAnswer);
    // Six speeds with three tries each.
    QCOMPARE(f.port.lines.size(), 18);
    QCOMPARE(f.port.rates, (QList<int>(link::Connection::baudRates.begin(), link::Connection::baudRates.end())));
    QVERIFY(!f.serial.isOpen());
    QCOMPARE(f.pump.count, 36); // before each try and before each write
    // Each of the 18 handshakes needs at least 2 seconds of silence before it gives up.
    QVERIFY(f.clock.elapsed >= 36.0);
}

void TestConnection::probeSkipsRefusedSpeeds()
{
    LinkFixture f(false);
    // The adapter sits at 9600, one of the two refused speeds, so it is never heard. The four
    // speeds left give 4 x 3 = 12 lines.
    f.port.refusedRates = {230400, 9600};
    answerOnlyAt(f, 9600, "\r\nATI3 = ROM Version V1.60\r\n\r\nOK\r\n");
    QCOMPARE(f.connection.probeAdapter(), link::ProbeOutcome::NoAnswer);
    QCOMPARE(f.port.lines.size(), 12);
    QCOMPARE(f.serial.refusedSpeeds(), (QList<int>{230400, 9600}));
}

// The line still runs at 9600 when 230400 is refused: the adapter behind it
// would answer there, but the probe tries nothing at a speed it did not get.
void TestConnection::probeNeverReportsASpeedTheLineDoesNotHave()
{
    LinkFixture f(false);
    f.port.refusedRates = {230400};
    answerOnlyAt(f, 9600, "\r\nATI3 = ROM Version V1.60\r\n\r\nOK\r\n");
    QCOMPARE(f.connection.probeAdapter(), link::ProbeOutcome::Answered);
    QCOMPARE(f.serial.baudRate(), 9600);
    QCOMPARE(f.port.lines.size(), 13); // none at 230400, three at each of the four silent speeds
}

// The lines tell why nothing answered; noted before the port closes.
void TestConnection::probeWithoutAnswerNotesTheModemLines()
{
    LinkFixture f(false);
    f.port.modemLineState = link::ModemLines{.cts = false, .dsr = false};
    QCOMPARE(f.connection.probeAdapter(), link::ProbeOutcome::NoAnswer);
    // The noted lines outlive the closed port. This check must come first, as the next line
    // dereferences the optional.
    QVERIFY(f.serial.notedModemLines().has_value());
    QCOMPARE(link::lineHints(*f.serial.notedModemLines()), (QList<link::LineHint>{link::LineHint::CtsLow, link::LineHint::DsrLow}));
}

void TestConnection::probeUnusablePort_data()
{
    // The error travels as an int, so the enum needs no meta-type declaration here.
    QTest::addColumn<int>("openError");
    QTest::addColumn<bool>("configureFails");
    QTest::addColumn<bool>("timeoutsFail");
    QTest::newRow("held by another program") << int(link::PortError::Busy) << false << false;
    QTest::newRow("no such device") << int(link::PortError::NoSuchDevice) << false << false;
    // The port opens without an error in this row and the next, so the failure comes from the
    // later step alone.
    QTest::newRow("configuration refused") << int(link::PortError::None) << true << false;
    QTest::newRow("time-outs refused") << int(link::PortError::None) << false << true;
}

void TestConnection::probeUnusablePort()
{
    QFETCH(int, openError);
    QFETCH(bool, configureFails);
    QFETCH(bool, timeoutsFail);
    LinkFixture f(false);
    f.port.openError = link::PortError(openError);
    f.port.configureFails = configureFails;
    f.port.timeoutsFail = timeoutsFail;
    QCOMPARE(f.connection.probeAdapter(), link::ProbeOutcome::Unusable);
    QVERIFY(!f.serial.isOpen());
    // An unusable port is given up before any handshake: no line is sent and no time passes,
    // unlike NoAnswer, which comes after all tries.
    QVERIFY(f.port.lines.isEmpty());
    QVERIFY(f.clock.elapsed < 0.01);
}

void TestConnection::loadPortChoice_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("port");
    QTest::newRow("no file") << false << QByteArray() << 1;
    QTest::newRow("3") << true << QByteArray("3\r\n") << 3;
    QTest::newRow("9 without line end") << true << QByteArray("9") << 9;
    QTest::newRow("empty") << true << QByteArray() << 1;
    // Only the digits 1 to 9 name a port; a 0 falls back to 1 just as a letter or a missing file
    // does.
    QTest::newRow("0") << true << QByteArray("0\r\n") << 1;
    QTest::newRow("letter") << true << QByteArray("x\r\n") << 1;
    QTest::newRow("only the first character") << true << QByteArray("42\r\n") << 4;
    QTest::newRow("blank first") << true << QByteArray(" 3\r\n") << 1;
    // The length is given because the data holds a zero byte, at which a plain string would end.
    QTest::newRow("binary garbage") << true << QByteArray("\xff\x00\x01", 3) << 1;
}

void TestConnection::loadPortChoice()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(int, port);
    QTemporaryDir dir;
    if (exists) {
        QFile file(dir.filePath("COMPORT.DAT"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    LinkFixture f(false);
    f.connection.portChoiceDir = dir.path();
    // Starting from 7 shows that loading sets port 1 itself when the file is of no use, and does
    // not just leave the old choice.
    f.connection.choosePort(7);
    f.connection.loadPortChoice();
    QCOMPARE(f.connection.port(), port);
}

void TestConnection::savePortChoice()
{
    QTemporaryDir dir;
    LinkFixture f(false);
    f.connection.portChoiceDir = dir.path();
    // The second pass saves over the file of the first, so replacing an existing file is covered
    // as well.
    for (const int port : {1, 4}) {
        f.connection.choosePort(port);
        QVERIFY(f.connection.savePortChoice());
        QFile file(dir.filePath("COMPORT.DAT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray::number(port) + "\r\n");
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"COMPORT.DAT"}); // no temporary left behind
}

void TestConnection::savePortChoiceInUnwritableDirectory()
{
    LinkFixture f(false);
    f.connection.portChoiceDir = QStringLiteral("/nonexistent/directory");
    f.connection.choosePort(2);
    QVERIFY(!f.connection.savePortChoice());
    // A failed save does not undo the choice for the running program.
    QCOMPARE(f.connection.port(), 2);
}

// Whatever stands under the name, reading never blocks and gives port 1
// unless it leads to a regular file; writing never goes into it.
void TestConnection::portChoiceNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a FIFO") << "link to fifo";
    QTest::newRow("directory") << "directory";
    QTest::newRow("link to a device") << "link to device";
}

void TestConnection::portChoiceNotARegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString name = dir.filePath("COMPORT.DAT");
    const QString fifo = dir.filePath("fifo");
    // The FIFO is made for every kind but used by two of them: moved to the name itself, or
    // reached through a link.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (kind == "fifo")
        QVERIFY(QFile::rename(fifo, name));
    else if (kind == "link to fifo")
        QVERIFY(QFile::link(fifo, name));
    else if (kind == "directory")
        QVERIFY(QDir(dir.path()).mkdir("COMPORT.DAT"));
    else
        QVERIFY(QFile::link("/dev/null", name));

    LinkFixture f(false);
    f.connection.portChoiceDir = dir.path();
    f.connection.choosePort(7);
    // The canonical path follows a link to the FIFO behind it, which is where a blocked open has
    // to be released.
    QVERIFY2(finishesWithoutBlocking([&f] { f.connection.loadPortChoice(); }, QFileInfo(name).canonicalFilePath()),
             "reading blocked");
    QCOMPARE(f.connection.port(), 1);

    f.connection.choosePort(4);
    // Starts as true so that the check below can only pass if the save itself reported failure.
    bool saved = true;
    QVERIFY2(finishesWithoutBlocking([&] { saved = f.connection.savePortChoice(); },
                                     QFileInfo(name).canonicalFilePath()),
             "writing blocked");
    QVERIFY(!saved);
    // The refused save must leave the entry as it was: a link is still a link and has not been
    // replaced by a regular file.
    QCOMPARE(QFileInfo(name).isSymLink(), kind.startsWith("link"));
    QCOMPARE(QFileInfo(name).isFile(), false);
}

void TestConnection::savePortChoiceWritesThroughALink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
    const QString target = dir.filePath("elsewhere/port.txt");
    writeFile(target, "3\r\n");
    // The link text is relative and is resolved from the link's own directory, not from the
    // working directory of the test.
    QVERIFY(QFile::link("elsewhere/port.txt", dir.filePath("COMPORT.DAT")));

    LinkFixture f(false);
    f.connection.portChoiceDir = dir.path();
    f.connection.loadPortChoice();
    QCOMPARE(f.connection.port(), 3);
    f.connection.choosePort(6);
    QVERIFY(f.connection.savePortChoice());
    QVERIFY(QFileInfo(dir.filePath("COMPORT.DAT")).isSymLink());
    // Saving must change the file behind the link and leave the link pointing there; symLinkTarget
    // gives the absolute path, so it can be compared with target.
    QCOMPARE(QFileInfo(dir.filePath("COMPORT.DAT")).symLinkTarget(), target);
    QCOMPARE(contentOf(target), QByteArray("6\r\n"));
    QCOMPARE(QDir(dir.filePath("elsewhere")).entryList(QDir::Files), QStringList{"port.txt"});
}

// The file is writable, its directory takes no new entry: no temporary file
// can be made beside it, so the file is written in place.
void TestConnection::savePortChoiceInSealedDirectory()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sealed"));
    const QString sealedPath = dir.filePath("sealed");
    // The file has to exist before the directory is sealed, since no entry can be added
    // afterwards.
    writeFile(sealedPath + "/COMPORT.DAT", "2\r\n");
    // Declared after dir, so it is destroyed first and the directory can be written again when dir
    // removes it. This also holds when the test is skipped below.
    SealedDirectory sealed(sealedPath);
    if (!sealed.sealed())
        QSKIP("this file system lets every directory take new entries");

    LinkFixture f(false);
    f.connection.portChoiceDir = sealedPath;
    f.connection.choosePort(8);
    QVERIFY(f.connection.savePortChoice());
    QCOMPARE(contentOf(sealedPath + "/COMPORT.DAT"), QByteArray("8\r\n"));
    // Moves the choice away from 8, so that the value compared at the end must have been read back
    // from the file.
    f.connection.choosePort(1);
    f.connection.loadPortChoice();
    QCOMPARE(f.connection.port(), 8);
}

RAVONEL_TEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"

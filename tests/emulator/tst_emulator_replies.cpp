// The adapter's answers, byte for byte, in each of its four framings.
#include "adapter_session.h"

#include <QTest>
#include "test_registry.h"

using namespace ravonel::emulator;
using namespace ravonel::emulator::test;

namespace {

// Gives the body part of a reply only: info("AT$D2 = 1") is CR LF, the text, CR LF. Echo and final
// result are absent because framedReply receives the command line and the result separately, so
// one body fits every framing.
QByteArray info(const QByteArray& line)
{
    return "\r\n" + line + "\r\n";
}

// A log with a NUL byte, a line of 150 characters and no line end at its end.
const QByteArray kLog = QByteArray("01 TEL1 \0 OUT\r\n", 15) + QByteArray(150, 'x');

// Sets only echo, codes and log and leaves the rest of Config at its defaults. The factory values
// that the tables expect, such as AT$N9 = 10, therefore have to change together with the
// emulator's defaults.
Config framedConfig(const Framing& framing)
{
    Config config;
    config.echo = framing.echo;
    config.codes = framing.codes;
    // The "log" row of replies_data() expects these same bytes back, so the NUL and the
    // unterminated last line have to survive the whole way.
    config.log = kLog;
    return config;
}

} // namespace

// Qt Test runs each slot once for every row of its _data twin. Each run opens its own
// AdapterSession, so a write made in one row never reaches another row through a shared session.
// What a write leaves behind is checked in readBack(), which sends two lines in one session.
class TestEmulatorReplies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replies_data();
    void replies();
    void readBack_data();
    void readBack();
};

// Crosses one table with kFramings, so that each command is tried in every framing without writing
// the echo or the result code into the table. A new row here becomes one test per framing.
void TestEmulatorReplies::replies_data()
{
    QTest::addColumn<int>("framing");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<FinalResult>("final");

    // The initialisers below are positional, so they must keep this field order. A body converted
    // from a plain literal ends at its first NUL; the log row gets its NUL from kLog, which was
    // built with an explicit length.
    struct Row {
        const char* name;
        QByteArray line;
        QByteArray body;
        FinalResult final;
    };
    const auto ok = FinalResult::Ok;
    const auto error = FinalResult::Error;
    // Queries expect untouched factory values, and writes expect only a bare final result. An
    // empty body means that no information text comes before the result. The empty line is the one
    // row with FinalResult::None: it is neither accepted nor refused.
    const Row rows[] = {
        // Identification and listings.
        {"attention", "AT", "", ok},
        {"rom version", "ATI3", info("ATI3 = ROM Version V1.60"), ok},
        {"product name", "ATI4", info("ATI4 = Ravonel"), ok},
        {"data port listing", "AT$N0",
         "\r\nAT$N5 = 1\r\nAT$N6 = 1\r\nAT$N9 = 10\r\nAT$N21 = 1\r\nAT$N22 = 1\r\n", ok},
        // Register queries at their factory values.
        {"number", "AT$D2?", info("AT$D2 = 1"), ok},
        {"number of two digits", "AT$M6?", info("AT$M6 = 80"), ok},
        {"direct register", "AT&D?", info("AT&D = 2"), ok},
        {"receiver volume", "AT&H2?", info("AT&H2 = 1"), ok},
        {"tel option", "AT$B1?", info("AT$B1 = 2"), ok},
        {"tel option 13", "AT$A13?", info("AT$A13 = 1"), ok},
        {"notification", "ATC1?", info("ATC1 = 1"), ok},
        {"call waiting", "AT\\T1/2*?", info("AT\\T1/2* = 1"), ok},
        {"call rejection", "AT\\T2/1*?", info("AT\\T2/1* = 1"), ok},
        {"speed dial with subaddress", "AT&Z101?", info("AT&Z101 = 0663334444/12"), ok},
        {"empty speed dial", "AT&Z103?", info("AT&Z103 = "), ok},
        {"longest speed dial", "AT&Z119?",
         info("AT&Z119 = 00101234567890123456789012345678/1234567890123456789"), ok},
        {"own address", "AT#ZB?", info("AT#ZB = 0312345678/2"), ok},
        {"data port own address", "AT#Z?", info("AT#Z = 0312345679/15"), ok},
        {"subscriber line number", "AT$D11?", info("AT$D11 = 0312345678"), ok},
        {"speaker timer", "AT$D8?", info("AT$D8 = 5"), ok},
        {"announcements", "AT$Z5?", info("AT$Z5 = 2"), ok},
        {"forwarding source", "AT$Z0?", info("AT$Z0 = 0451112222/3"), ok},
        {"forwarding destination", "AT$Y0?", info("AT$Y0 = 09012345678"), ok},
        {"third i-number", "AT$E3?", info("AT$E3 = 0312340003"), ok},
        {"empty forwarding destination", "AT$Y1?", info("AT$Y1 = "), ok},
        {"outgoing number", "AT$A21?", info("AT$A21 = 2"), ok},
        {"incoming numbers", "AT$B22?", info("AT$B22 = 2"), ok},
        {"lower case", "at$d3?", info("AT$D3 = 1"), ok},
        // Charges and log.
        {"last charge", "AT\\Y1", info("AT\\Y1 = 120"), ok},
        {"accumulated charge", "AT\\C00", info("AT\\C00 = 1250"), ok},
        {"clear charge", "AT\\C21", "", ok},
        {"log", "AT\\H0", "\r\nAT\\H0 =\r\n" + kLog, ok},
        {"clear log", "AT%Z", "", ok},
        {"store", "AT$S", "", ok},
        // Writes in every form.
        {"equals form", "AT$A1=2", "", ok},
        {"receiver volume write", "AT&H1=0", "", ok},
        {"er signal", "AT&D0", "", ok},
        {"call waiting write", "AT\\T1/2*2", "", ok},
        {"call rejection write", "AT\\T2/1*0", "", ok},
        {"notification write", "ATC02", "", ok},
        {"own address write", "AT#ZA123/45", "", ok},
        {"own subaddress alone", "AT#ZB/45", "", ok},
        {"own address cleared", "AT#Z#", "", ok},
        {"speed dial write", "AT&Z105=123/45", "", ok},
        {"speed dial cleared", "AT&Z212=#", "", ok},
        {"i-number cleared", "AT$E1=#", "", ok},
        {"subscriber line write", "AT$D11=03123456789012345678", "", ok},
        {"supervision off", "AT$N9=0", "", ok},
        {"measuring time", "AT$M4=60", "", ok},
        {"forwarding source write", "AT$Z1=123", "", ok},
        {"forwarding destination cleared", "AT$Y2=#", "", ok},
        {"all i-numbers", "AT$B22=7", "", ok},
        {"third i-number", "AT$N21=3", "", ok},
        // Refusals.
        {"above range", "AT$N9=11", "", error},
        {"leading zero", "AT$N9=05", "", error},
        {"empty value", "AT$A1=", "", error},
        {"er signal 1", "AT&D1", "", error},
        {"direct register with equals", "AT&D=2", "", error},
        {"own address with equals", "AT#ZA=123", "", error},
        {"own address without value", "AT#ZA", "", error},
        {"notification without value", "ATC0", "", error},
        {"call waiting with equals", "AT\\T1/2*=1", "", error},
        {"timer below range", "AT$D8=1", "", error},
        {"off the step", "AT$M4=15", "", error},
        {"i-number too long", "AT$E1=123456789012345678901", "", error},
        {"subaddress too long", "AT#ZA1234/12345678901234567890", "", error},
        {"not digits", "AT$D11=03-1234", "", error},
        {"speed dial row 20", "AT&Z120?", "", error},
        {"unknown register", "AT$A2?", "", error},
        {"unknown command", "ATZ", "", error},
        {"not a command", "HELLO", "", error},
        {"empty line", "", "", FinalResult::None},
    };
    // The index goes into the row instead of the Framing itself, and replies() looks it up in
    // kFramings again. The cast keeps the comparison between signed numbers.
    for (int f = 0; f < int(std::size(kFramings)); ++f) {
        for (const Row& row : rows) {
            // The values must follow the order and the types of the addColumn calls above, because
            // Qt Test checks each value against its column. The framing's name in the tag tells
            // which variant of a command failed.
            QTest::addRow("%s (%s)", row.name, kFramings[f].name) << f << row.line << row.body << row.final;
        }
    }
}

// Compares the whole reply in one piece, so a missing CR or a result code of the wrong kind fails
// just as a wrong value does.
void TestEmulatorReplies::replies()
{
    // QFETCH finds a column by the name of the variable it declares, so these four names must
    // match those in replies_data().
    QFETCH(int, framing);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, body);
    QFETCH(FinalResult, final);

    const Framing& mode = kFramings[framing];
    AdapterSession session(framedConfig(mode));
    // QVERIFY leaves the function on failure, so nothing is asked of a session that did not come
    // up.
    QVERIFY(session.ready());
    // The command goes to both sides because with echo on it is itself part of the reply.
    QCOMPARE(session.ask(line), framedReply(mode, line, body, final));
}

// In each row the first line changes something, or tries to, and the second asks for the result.
// Only the body of the second reply is listed, since readBack() expects Ok after it.
void TestEmulatorReplies::readBack_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("equals form") << QByteArray("AT$A1=2") << QByteArray("AT$A1?") << info("AT$A1 = 2");
    QTest::newRow("direct form") << QByteArray("AT\\T1/1*0") << QByteArray("AT\\T1/1*?") << info("AT\\T1/1* = 0");
    QTest::newRow("notification") << QByteArray("ATC22") << QByteArray("ATC2?") << info("ATC2 = 2");
    QTest::newRow("address and subaddress") << QByteArray("AT#ZA123/45") << QByteArray("AT#ZA?")
                                            << info("AT#ZA = 123/45");
    // The write replaces the whole value: the factory value 0312345679/15 becomes /45, with no
    // number left in front of the slash.
    QTest::newRow("subaddress alone") << QByteArray("AT#Z/45") << QByteArray("AT#Z?") << info("AT#Z = /45");
    QTest::newRow("address cleared") << QByteArray("AT#ZB#") << QByteArray("AT#ZB?") << info("AT#ZB = ");
    QTest::newRow("speed dial") << QByteArray("AT&Z212=99") << QByteArray("AT&Z212?") << info("AT&Z212 = 99");
    QTest::newRow("speed dial cleared") << QByteArray("AT&Z101=#") << QByteArray("AT&Z101?")
                                        << info("AT&Z101 = ");
    QTest::newRow("text cleared") << QByteArray("AT$D11=#") << QByteArray("AT$D11?") << info("AT$D11 = ");
    // The listing has to show the current value and not the factory one: AT$N9 goes from 10 to 7
    // while the four registers around it stay at 1.
    QTest::newRow("supervision in the listing")
        << QByteArray("AT$N9=7") << QByteArray("AT$N0")
        << QByteArray("\r\nAT$N5 = 1\r\nAT$N6 = 1\r\nAT$N9 = 7\r\nAT$N21 = 1\r\nAT$N22 = 1\r\n");
    // 11 is above the range, so the factory value 10 must still be there afterwards.
    QTest::newRow("refused write keeps the value") << QByteArray("AT$N9=11") << QByteArray("AT$N9?")
                                                   << info("AT$N9 = 10");
    // The first digit after C picks the charge, the second reads it with 0 or clears it with 1.
    // AT\C11 therefore clears what AT\C10 reads.
    QTest::newRow("cleared charge") << QByteArray("AT\\C11") << QByteArray("AT\\C10") << info("AT\\C10 = 0");
    // Clearing charge 1 must leave charge 2 at its default of 60.
    QTest::newRow("other charges stay") << QByteArray("AT\\C11") << QByteArray("AT\\C20")
                                        << info("AT\\C20 = 60");
    // An empty log still answers with its heading line, followed by no log bytes.
    QTest::newRow("cleared log") << QByteArray("AT%Z") << QByteArray("AT\\H0") << QByteArray("\r\nAT\\H0 =\r\n");
}

void TestEmulatorReplies::readBack()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, body);

    // A single framing is enough here, as replies() already covers the others; what matters is the
    // value kept between two lines.
    const Framing& mode = kFramings[1];
    AdapterSession session(framedConfig(mode));
    QVERIFY(session.ready());
    // The reply is dropped on purpose: one row starts with a write that is refused, and the second
    // reply alone decides the test.
    session.ask(first);
    QCOMPARE(session.ask(second), framedReply(mode, second, body, FinalResult::Ok));
}

RAVONEL_TEST_GUILESS_MAIN(TestEmulatorReplies)
#include "tst_emulator_replies.moc"

/*
 * Drives the AT command exchange against a scripted port and a virtual clock, so a ten-second
 * silence costs no real waiting. Each test builds a fresh LinkFixture, scripts what the port will
 * do, calls the exchange, and then checks the result together with the recorded failure, the text
 * handed back or the time that passed. Elapsed time shows how an exchange ended: at once on a
 * final code or a fault, or only after the line fell silent. Framing is set before the call
 * because it decides whether an echo is expected and whether codes are words or digits.
 */
#include "link_fixture.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using link::ExchangeFailure;
using test::LinkFixture;

// Lets the enum travel in a QVariant, which the test data columns need. The macro has to stand
// outside any namespace and name the type in full.
Q_DECLARE_METATYPE(ravonel::link::ExchangeFailure)

class TestAtExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slot ending in _data first, then runs the slot of the same name once for
    // each row it added.
    void judgesReplies_data();
    void judgesReplies();
    void readResponseKeepsEarlierText_data();
    void readResponseKeepsEarlierText();
    void deviceVanishingMidReplyFailsAtOnce();
    void failedWriteSendsNothingFurther();
    void replyWithoutEndFailsAtOneMebibyte_data();
    void replyWithoutEndFailsAtOneMebibyte();
};

// The two calls part ways where text precedes a success code: sendCommand fails with
// UnexpectedForm, while queryDevice succeeds and hands that text back. For the reply CR LF x CR LF
// CR LF OK CR LF the body is CR LF x CR LF, with the code and its own line ends removed.
void TestAtExchange::judgesReplies_data()
{
    QTest::addColumn<bool>("echo");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("sendOk");
    QTest::addColumn<bool>("queryOk");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("endsBySilence");
    QTest::addColumn<ExchangeFailure>("failure"); // why a call that gives false failed

    // clang-format off
    QTest::newRow("word code, no echo")          << false << true  << "AT&F"   << QByteArray("\r\nOK\r\n")        << true  << true  << ""  << false << ExchangeFailure::None;
    QTest::newRow("word error")                  << false << true  << "AT&F"   << QByteArray("\r\nERROR\r\n")     << false << false << ""  << false << ExchangeFailure::ErrorReply;
    QTest::newRow("echo, digit code after CR")   << true  << false << "AT$S"   << QByteArray("AT$S\r0\r")         << true  << true  << ""  << false << ExchangeFailure::None;
    QTest::newRow("digit code alone")            << false << false << "AT$S"   << QByteArray("0\r")               << true  << true  << ""  << false << ExchangeFailure::None;
    QTest::newRow("digit code after CR LF")      << false << false << "AT$S"   << QByteArray("\r\n0\r")           << false << true  << "\r\n" << false << ExchangeFailure::UnexpectedForm;
    QTest::newRow("digit error after CR LF")     << false << false << "AT$S"   << QByteArray("\r\n4\r")           << false << false << ""  << false << ExchangeFailure::ErrorReply;
    // Without the leading CR LF of the row above, the 4 does not count as a final code, so the
    // exchange waits for silence and reports NoReply instead of ErrorReply.
    QTest::newRow("digit error alone unknown")   << false << false << "AT$S"   << QByteArray("4\r")               << false << false << ""  << true << ExchangeFailure::NoReply;
    QTest::newRow("other word is no final code") << false << true  << "ATD1"   << QByteArray("\r\nBUSY\r\n")      << false << false << ""  << true << ExchangeFailure::NoReply;
    QTest::newRow("information text before OK")  << false << true  << "AT$S"   << QByteArray("\r\nx\r\n\r\nOK\r\n") << false << true << "\r\nx\r\n" << false << ExchangeFailure::UnexpectedForm;
    // The digit still ends the exchange at once in word mode, but both calls fail.
    QTest::newRow("digit reply in word mode")    << false << true  << "AT$D2?" << QByteArray("0\r")               << false << false << ""  << false << ExchangeFailure::UnexpectedForm;
    QTest::newRow("echo and value line")         << true  << true  << "AT$D2?" << QByteArray("AT$D2?\r\r\nAT$D2 = 1\r\n\r\nOK\r\n")
                                                 << false << true  << "\r\nAT$D2 = 1\r\n" << false << ExchangeFailure::UnexpectedForm;
    // ZZZZ and its CR are as long as AT$S and its CR; the text differs, yet the reply passes.
    QTest::newRow("echo content not compared")   << true  << true  << "AT$S"   << QByteArray("ZZZZ\r\r\nOK\r\n")  << true  << true  << ""  << false << ExchangeFailure::None;
    QTest::newRow("echo expected, none sent")    << true  << true  << "AT$S"   << QByteArray("\r\nOK\r\n")        << false << false << ""  << false << ExchangeFailure::UnexpectedForm;
    QTest::newRow("silence")                     << false << true  << "AT$S"   << QByteArray()                    << false << false << ""  << true << ExchangeFailure::NoReply;
    // OK counts as final only with its line end, so this reply runs into the silence limit.
    QTest::newRow("no line end after OK")        << false << true  << "AT$S"   << QByteArray("\r\nOK")            << false << false << ""  << true << ExchangeFailure::NoReply;
    // clang-format on
}

void TestAtExchange::judgesReplies()
{
    QFETCH(bool, echo);
    QFETCH(bool, verbose);
    QFETCH(QString, command);
    QFETCH(QByteArray, reply);
    QFETCH(bool, sendOk);
    QFETCH(bool, queryOk);
    QFETCH(QString, body);
    QFETCH(bool, endsBySilence);
    QFETCH(ExchangeFailure, failure);

    // Both calls see the same reply, each with its own fixture, so that clock, write count and
    // last failure start afresh.
    for (const bool asQuery : {false, true}) {
        LinkFixture f;
        f.exchange.setFraming({.echo = echo, .wordCodes = verbose});
        f.port.answer(command.toLatin1(), reply);
        QString gotBody = QStringLiteral("untouched");
        const bool ok = asQuery ? f.exchange.queryDevice(command, gotBody) : f.exchange.sendCommand(command);
        QCOMPARE(ok, asQuery ? queryOk : sendOk);
        // One row can expect both outcomes: for "digit code after CR LF" the send must record
        // UnexpectedForm and the query None.
        QCOMPARE(f.exchange.lastFailure(), ok ? ExchangeFailure::None : failure);
        if (asQuery)
            QCOMPARE(gotBody, queryOk ? body : QStringLiteral("untouched"));
        // The command goes out one character per write, followed by one write for the CR: AT$S
        // takes 5 calls, whatever the reply turns out to be.
        QCOMPARE(f.port.writeCalls.size(), command.size() + 1);
        // A silent line ends the exchange once the rounded clock has moved
        // by more than 10 seconds: 10 to 12 real seconds after the last byte.
        if (endsBySilence) {
            QVERIFY2(f.clock.elapsed >= 10.0 && f.clock.elapsed <= 12.1, qPrintable(QString::number(f.clock.elapsed)));
        } else {
            // Replies with a recognised ending return without the silence wait, including those
            // that are then rejected for their form.
            QVERIFY2(f.clock.elapsed < 1.0, qPrintable(QString::number(f.clock.elapsed)));
        }
    }
}

void TestAtExchange::readResponseKeepsEarlierText_data()
{
    QTest::addColumn<QByteArray>("incoming");
    QTest::addColumn<bool>("ok");
    // "0" CR as the whole reply cannot match once earlier text stands in front.
    QTest::newRow("digit code alone") << QByteArray("0\r") << false;
    QTest::newRow("digit code after CR LF") << QByteArray("\r\n0\r") << true;
    QTest::newRow("word code") << QByteArray("\r\nOK\r\n") << true;
}

// readResponse appends to the text it is given and keeps what arrived even when it reports
// failure, so a caller can collect a reply over several calls.
void TestAtExchange::readResponseKeepsEarlierText()
{
    QFETCH(QByteArray, incoming);
    QFETCH(bool, ok);
    LinkFixture f;
    f.port.feed(incoming);
    QString reply = QStringLiteral("abc");
    QCOMPARE(f.exchange.readResponse(reply), ok);
    QCOMPARE(reply, QStringLiteral("abc") + QString::fromLatin1(incoming));
}

void TestAtExchange::deviceVanishingMidReplyFailsAtOnce()
{
    LinkFixture f;
    f.exchange.setFraming({.echo = false, .wordCodes = true});
    f.port.answer("AT$D2?", "\r\nAT$D2 = 1\r\n\r\nOK\r\n");
    // Five bytes cover only CR LF and "AT$", so the final code is never delivered and the call has
    // to end on the loss itself, which also closes the serial port.
    f.port.vanishAfterReadBytes = 5;
    QString body;
    QVERIFY(!f.exchange.queryDevice(QStringLiteral("AT$D2?"), body));
    QVERIFY(f.clock.elapsed < 1.0);
    QVERIFY(!f.serial.isOpen());
    QCOMPARE(f.exchange.lastFailure(), ExchangeFailure::DeviceGone);
    QVERIFY(!f.exchange.sendCommand(QStringLiteral("AT$S"))); // and nothing hangs afterwards
    QCOMPARE(f.exchange.lastFailure(), ExchangeFailure::DeviceGone);
}

void TestAtExchange::failedWriteSendsNothingFurther()
{
    LinkFixture f;
    // Calls count from 0, so the third character fails. The failed attempt is recorded too, which
    // gives 3 calls instead of the 5 that AT$S and its CR would need.
    f.port.failWriteAtCall = 2;
    QVERIFY(!f.exchange.sendCommand(QStringLiteral("AT$S")));
    QCOMPARE(f.port.writeCalls.size(), 3);
    QVERIFY(f.clock.elapsed < 1.0); // no reply is awaited
    QCOMPARE(f.exchange.lastFailure(), ExchangeFailure::WriteFailed);
}

void TestAtExchange::replyWithoutEndFailsAtOneMebibyte_data()
{
    constexpr qsizetype mebibyte = 1024 * 1024;
    const QByteArray line("\r\nAT\\H0 = 20261217 TEL1 0312345678\r\n");
    QByteArray lines;
    // A line is 36 bytes, so the loop stops at 29128 lines, or 1048608 bytes, just over the limit;
    // the first row sends twice that.
    while (lines.size() < mebibyte)
        lines += line;
    QTest::addColumn<QByteArray>("incoming");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<ExchangeFailure>("failure");
    // Bytes that keep coming, with line ends or without: cut at the limit.
    QTest::newRow("lines without a final code") << lines + lines << false << ExchangeFailure::ReplyTooLong;
    QTest::newRow("one endless line") << QByteArray(mebibyte + 1, 'x') << false << ExchangeFailure::ReplyTooLong;
    // Exactly the limit without a final code, then silence: the cap ends it,
    // not the silence limit.
    QTest::newRow("1 MiB without a final code") << QByteArray(mebibyte, 'x') << false << ExchangeFailure::ReplyTooLong;
    // A reply of exactly the limit, final code included, is whole.
    const QByteArray ok("\r\nOK\r\n");
    // 1048570 filler bytes and the 6 bytes of the final code make 1048576, so the limit itself is
    // still allowed.
    QTest::newRow("exactly 1 MiB") << QByteArray(mebibyte - ok.size(), 'x') + ok << true << ExchangeFailure::None;
}

void TestAtExchange::replyWithoutEndFailsAtOneMebibyte()
{
    QFETCH(QByteArray, incoming);
    QFETCH(bool, ok);
    QFETCH(ExchangeFailure, failure);
    LinkFixture f;
    f.exchange.setFraming({.echo = false, .wordCodes = true});
    f.port.answer("AT\\H0", incoming);
    QString body;
    QCOMPARE(f.exchange.queryDevice(QStringLiteral("AT\\H0"), body), ok);
    QCOMPARE(f.exchange.lastFailure(), failure);
    // The 6 bytes taken off are CR LF OK CR LF. After a failure the body keeps the empty value it
    // had before the call.
    QCOMPARE(body.size(), ok ? incoming.size() - 6 : 0);
    QVERIFY2(f.clock.elapsed < 10, "ended on the silence limit");
    QCOMPARE(link::describeExchangeFailure(ExchangeFailure::ReplyTooLong), QStringLiteral("the reply did not end"));
}

RAVONEL_TEST_GUILESS_MAIN(TestAtExchange)
#include "tst_at_exchange.moc"

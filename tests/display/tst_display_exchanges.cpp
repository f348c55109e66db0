// The charges and log exchanges on the scripted port: what goes out in which
// order, and how a reply without the expected line is a failure.
#include "display/charges.h"
#include "display/communication_log.h"
#include "link_fixture.h"
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
// An adapter without echo and with word codes that answers from a table and
// ERROR to anything it does not know.
struct Rig {
    Rig()
    {
        // The table's replies hold no echo and end in a word such as OK, so the exchange must
        // expect exactly that framing.
        fixture.exchange.setFraming({.echo = false, .wordCodes = true});
        // The lambda holds this, so a Rig must stay where it was built for as long as its port may
        // answer.
        fixture.port.respond = [this](const QByteArray& line) {
            // The last byte is the line's terminator. Without it, the command matches the table's
            // keys and the lists the tests compare.
            const QByteArray command = line.chopped(1);
            sent << command;
            const auto body = bodies.constFind(command);
            // A missing entry and an empty one differ: the first answers ERROR, the second a bare
            // OK with no information line.
            return body == bodies.cend() ? QByteArray("\r\nERROR\r\n") : *body + "\r\nOK\r\n";
        };
    }

    test::LinkFixture fixture;
    // Keyed by the command without its terminator; the value is the text sent before the final OK.
    QMap<QByteArray, QByteArray> bodies;
    QList<QByteArray> sent;
};

void answerAllCharges(Rig& rig)
{
    for (const char* p : {"0", "1", "2"}) {
        // For p = "1", AT\Y1 answers "AT\Y1 = 11" and AT\C10 answers "AT\C10 = 21". The first
        // digit of an amount tells the kind of charge and the second the port, so a mixed-up
        // reading shows in the comparison.
        rig.bodies[QByteArray("AT\\Y") + p] = QByteArray("\r\nAT\\Y") + p + " = 1" + p + "\r\n";
        rig.bodies[QByteArray("AT\\C") + p + "0"] = QByteArray("\r\nAT\\C") + p + "0 = 2" + p + "\r\n";
    }
}
} // namespace

// Each test builds its own Rig, so neither answers nor recorded commands carry over between tests
// or data rows.
class TestDisplayExchanges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chargesAreQueriedByPortDigit()
    {
        Rig rig;
        answerAllCharges(rig);
        display::PortAmounts last, accumulated;
        QVERIFY(display::readLastCharges(rig.fixture.exchange, last));
        QVERIFY(display::readAccumulatedCharges(rig.fixture.exchange, accumulated));
        QCOMPARE(rig.sent, (QList<QByteArray>{"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10", "AT\\C20"}));
        QCOMPARE(last, (display::PortAmounts{"10", "11", "12"}));
        QCOMPARE(accumulated, (display::PortAmounts{"20", "21", "22"}));
    }

    void chargeFailureKeepsTheAmounts_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<bool>("answered"); // false: answered with ERROR
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error") << QByteArray("AT\\Y1") << false << QByteArray();
        // The reply ends in OK but carries the line of port 2, so success must depend on the line
        // that belongs to the command.
        QTest::newRow("reply without the amount line") << QByteArray("AT\\Y1") << true << QByteArray("\r\nAT\\Y2 = 5\r\n");
        QTest::newRow("no information at all") << QByteArray("AT\\Y2") << true << QByteArray();
    }
    void chargeFailureKeepsTheAmounts()
    {
        QFETCH(QByteArray, command);
        QFETCH(bool, answered);
        QFETCH(QByteArray, body);
        Rig rig;
        answerAllCharges(rig);
        if (!answered)
            rig.bodies.remove(command);
        else
            rig.bodies[command] = body;
        // These are values that no scripted reply contains. By the time AT\Y1 fails, port 0 has
        // already answered "10", and that must not reach the caller's amounts.
        display::PortAmounts last{"a", "b", "c"};
        display::ChargeFailure failure;
        QVERIFY(!display::readLastCharges(rig.fixture.exchange, last, &failure));
        QCOMPARE(failure.command, QString::fromLatin1(command));
        // The failing command is also the last one sent: the remaining ports are not queried.
        QCOMPARE(rig.sent.last(), command);
        QCOMPARE(last, (display::PortAmounts{"a", "b", "c"}));
    }

    void clearingStopsAtTheFirstFailure_data()
    {
        QTest::addColumn<QByteArray>("failing"); // empty: none fails
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QList<int>>("cleared");
        // Ports are cleared in the order 1, 2, 0. The digit after AT\C is the port, and the final
        // 1 clears where a 0 queries.
        QTest::newRow("all") << QByteArray() << QList<QByteArray>{"AT\\C11", "AT\\C21", "AT\\C01"} << QList<int>{1, 2, 0};
        // The failing command is sent but its port is not reported, and port 0 is never tried.
        QTest::newRow("TEL2 fails") << QByteArray("AT\\C21") << QList<QByteArray>{"AT\\C11", "AT\\C21"} << QList<int>{1};
        QTest::newRow("data port fails") << QByteArray("AT\\C01") << QList<QByteArray>{"AT\\C11", "AT\\C21", "AT\\C01"}
                                         << QList<int>{1, 2};
    }
    void clearingStopsAtTheFirstFailure()
    {
        QFETCH(QByteArray, failing);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QList<int>, cleared);
        Rig rig;
        // Clearing needs no information line, so an empty body is enough for success. The command
        // left out of the table gets ERROR.
        for (const char* c : {"AT\\C11", "AT\\C21", "AT\\C01"})
            if (failing != c)
                rig.bodies[c] = "";
        QList<int> seen;
        display::ChargeFailure failure;
        QCOMPARE(display::clearAccumulatedCharges(rig.fixture.exchange, [&seen](int port) { seen << port; }, &failure),
                 failing.isEmpty());
        QCOMPARE(rig.sent, sent);
        QCOMPARE(seen, cleared);
        QCOMPARE(failure.command, QString::fromLatin1(failing));
    }

    void logReadAndClear()
    {
        Rig rig;
        rig.bodies["AT\\H0"] = "\r\nAT\\H0 =\r\nline\r\n";
        rig.bodies["AT%Z"] = "";
        // Old content shows that a successful read replaces the text instead of appending to it.
        QString raw = QStringLiteral("old");
        QVERIFY(display::readLog(rig.fixture.exchange, raw));
        // The heading line "AT\H0 =" is dropped, while the log line keeps its CR LF.
        QCOMPARE(raw, QStringLiteral("line\r\n"));
        QVERIFY(display::clearLog(rig.fixture.exchange));
        // OK still follows, but without the heading line the read has to fail and leave the
        // earlier text in place.
        rig.bodies["AT\\H0"] = "\r\nsomething else\r\n";
        QVERIFY(!display::readLog(rig.fixture.exchange, raw));
        QCOMPARE(raw, QStringLiteral("line\r\n"));
        QCOMPARE(rig.sent, (QList<QByteArray>{"AT\\H0", "AT%Z", "AT\\H0"}));
    }
};

RAVONEL_TEST_APPLESS_MAIN(TestDisplayExchanges)
#include "tst_display_exchanges.moc"

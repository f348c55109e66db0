// Holding SIGINT, SIGTERM and SIGHUP in this very process.
#include "link/signal_hold.h"
#include <QTest>
#include <csignal>
#include "test_registry.h"

using namespace ravonel;

namespace {
void (*handlerOf(int signo))(int)
{
    struct sigaction current{};
    sigaction(signo, nullptr, &current);
    return current.sa_handler;
}
} // namespace

class TestSignalHold : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstSignalIsHeldAndTheHandlersComeBack();
    void brokenPipeIsIgnored();
};

void TestSignalHold::firstSignalIsHeldAndTheHandlersComeBack()
{
    const auto before = handlerOf(SIGTERM);
    link::SignalHold hold("test: ");
    QCOMPARE(hold.caught(), 0);
    hold.hold(); // no notice
    QVERIFY(hold.holding());
    std::raise(SIGTERM);
    std::raise(SIGINT);
    std::raise(SIGHUP);
    QCOMPARE(hold.caught(), SIGTERM); // still running, the first one kept
    hold.release();
    QVERIFY(handlerOf(SIGTERM) == before);
    QCOMPARE(hold.caught(), SIGTERM);

    link::SignalHold next;
    next.hold();
    QCOMPARE(next.caught(), 0); // a new hold starts afresh
    next.endIfCaught();         // nothing held: it returns
    QVERIFY(handlerOf(SIGTERM) == before);
}

void TestSignalHold::brokenPipeIsIgnored()
{
    link::ignoreBrokenPipe();
    QVERIFY(handlerOf(SIGPIPE) == SIG_IGN);
    QCOMPARE(link::signalName(SIGHUP), QByteArray("SIGHUP"));
    QCOMPARE(link::exitStatusForSignal(SIGINT), 130);
}

RAVONEL_TEST_GUILESS_MAIN(TestSignalHold)
#include "tst_signal_hold.moc"

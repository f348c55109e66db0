// Holding SIGINT, SIGTERM, SIGHUP and SIGQUIT in this very process.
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
    void ignoredSignalStaysIgnoredAndStopsAreIgnoredWhileHolding();
    void writeFailureSignalsAreIgnored();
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
    std::raise(SIGQUIT);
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

// As under nohup: SIGHUP ignored before the hold is neither held nor, after
// it, anything but ignored; the stop signals are ignored only while holding.
void TestSignalHold::ignoredSignalStaysIgnoredAndStopsAreIgnoredWhileHolding()
{
    const auto hupBefore = std::signal(SIGHUP, SIG_IGN);
    const auto stopBefore = handlerOf(SIGTSTP);
    {
        link::SignalHold hold;
        hold.hold();
        QVERIFY(handlerOf(SIGHUP) == SIG_IGN);
        for (const int signo : {SIGTSTP, SIGTTIN, SIGTTOU})
            QVERIFY(handlerOf(signo) == SIG_IGN);
        std::raise(SIGHUP);
        std::raise(SIGTSTP);
        QCOMPARE(hold.caught(), 0);
        hold.endIfCaught(); // nothing held: it returns
    }
    QVERIFY(handlerOf(SIGHUP) == SIG_IGN);
    QVERIFY(handlerOf(SIGTSTP) == stopBefore);
    std::signal(SIGHUP, hupBefore);
}

void TestSignalHold::writeFailureSignalsAreIgnored()
{
    link::ignoreWriteFailureSignals();
    QVERIFY(handlerOf(SIGPIPE) == SIG_IGN);
    QVERIFY(handlerOf(SIGXFSZ) == SIG_IGN);
    QCOMPARE(link::signalName(SIGQUIT), QByteArray("SIGQUIT"));
}

RAVONEL_TEST_GUILESS_MAIN(TestSignalHold)
#include "tst_signal_hold.moc"

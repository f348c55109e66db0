#include "emulated_app.h"
#include "link_fixture.h"
#include "settings/session.h"

namespace ravonel::test {

EmulatedApp::EmulatedApp(emulator::Config config, double clockFactor) : adapter(std::move(config)), clock(clockFactor)
{
    adapter.start();
    link::PortMap map;
    map.setPath(1, adapter.slavePath());
    context = std::make_unique<shell::AppContext>(device, clock, pump, map, messages, help);
    context->connection.comPortNumber = 1;
}

bool EmulatedApp::connectAndRead()
{
    const bool ok = settings::startSession(context->connection, context->settings) == settings::SessionOutcome::Ready;
    takeCommands();
    return ok;
}

namespace {

// COM1 on a scripted port that the adapter's present state answers, echo
// included, on a virtual clock: its identification waits out its seconds of
// silence at once.
struct StateRig : LinkFixture {
    explicit StateRig(const emulator::EmulatedAdapter& adapter) : LinkFixture(false)
    {
        port.respond = [&adapter](const QByteArray& line) {
            return (adapter.config().echo ? line : QByteArray()) + adapter.replyFromState(line.chopped(1));
        };
    }
};

} // namespace

bool EmulatedApp::connectWithCopyFromState()
{
    // Identified and read on the rig, then the line opened at the speed the
    // identification found first, with the framing it learnt.
    StateRig rig(adapter);
    if (rig.connection.probeAdapter() != link::ProbeOutcome::Answered || rig.connection.deviceState != link::AdapterNormal
        || !settings::readAllSettings(rig.exchange, context->settings))
        return false;
    link::Connection& connection = context->connection;
    link::SerialLink& line = connection.exchange().link();
    connection.deviceState = link::AdapterNormal;
    connection.exchange().echoEnabled = rig.exchange.echoEnabled;
    connection.exchange().verboseEnabled = rig.exchange.verboseEnabled;
    return line.openPort(connection.comPortNumber) && line.configurePort()
        && line.setBaudRate(link::Connection::baudRates.front())
        && line.setTimeouts(settings::sessionWriteMultiplierMs, settings::sessionWriteConstantMs);
}

QList<QByteArray> EmulatedApp::takeCommands()
{
    const QList<QByteArray> all = adapter.commandLines();
    const QList<QByteArray> fresh = all.mid(seenCommands_);
    seenCommands_ = all.size();
    return fresh;
}

} // namespace ravonel::test

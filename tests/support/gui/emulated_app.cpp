/*
 * Builds the program's context on an emulated adapter, over a pseudo-terminal or in process, with
 * port 1 leading to it. connectAndRead() discards the commands of the start-up, so a following
 * takeCommands() returns only what came later.
 */
#include "emulated_app.h"
#include "settings/session.h"

namespace ravonel::test {

EmulatedApp::EmulatedApp(emulator::Config config, AdapterLine line, double clockFactor)
    : adapter(std::move(config)), clock(clockFactor)
{
    adapter.start();
    link::PortMap map;
    map.setPath(1, adapter.slavePath());
    // The adapter takes the line without its final CR.
    inProcessPort.respond = [this](const QByteArray& written) { return adapter.takeLineInProcess(written.chopped(1)); };
    if (line == AdapterLine::InProcess)
        context = std::make_unique<shell::AppContext>(inProcessPort, virtualClock, pump, map, messages, help);
    else
        context = std::make_unique<shell::AppContext>(device, clock, pump, map, messages, help);
    context->choosePort(1);
}

bool EmulatedApp::connectAndRead()
{
    const bool ok = settings::startSession(*context, context->settings) == settings::SessionOutcome::Ready;
    takeCommands();
    return ok;
}

QList<QByteArray> EmulatedApp::takeCommands()
{
    const QList<QByteArray> all = adapter.commandLines();
    // With 5 lines seen and 8 received, this returns the last 3.
    const QList<QByteArray> fresh = all.mid(seenCommands_);
    seenCommands_ = all.size();
    return fresh;
}

} // namespace ravonel::test

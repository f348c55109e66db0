#include "emulated_app.h"
#include "settings/session.h"

namespace ravonel::test {

EmulatedApp::EmulatedApp(emulator::Config config, double clockFactor) : adapter(std::move(config)), clock(clockFactor)
{
    adapter.start();
    link::PortMap map;
    map.setPath(1, adapter.slavePath());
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
    const QList<QByteArray> fresh = all.mid(seenCommands_);
    seenCommands_ = all.size();
    return fresh;
}

} // namespace ravonel::test

#include "emulated_app.h"
#include "settings/read_settings.h"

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
    shell::AppContext& c = *context;
    c.deviceState() = link::AdapterNormal;
    const bool ok = c.connection.ProbeAdapter() == link::ProbeOutcome::Answered && c.serial.SetTimeouts(0, 10000)
        && settings::ReadAllSettings(c.exchange, c.settings);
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

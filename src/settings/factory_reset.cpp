#include "settings/factory_reset.h"
#include "link/commands.h"

namespace ravonel::settings {

FactoryResetResult RestoreFactorySettings(link::Connection& connection, link::AtExchange& exchange,
                                          DeviceSettings& settings, ReadFailure* failure)
{
    exchange.verboseEnabled = true;
    if (!exchange.SendCommand(link::cmd::restoreFactorySettings()))
        return FactoryResetResult::ResetRefused;
    if (!connection.Handshake())
        return FactoryResetResult::NotIdentified;
    if (!ReadAllSettings(exchange, settings, failure))
        return FactoryResetResult::ReadFailed;
    return FactoryResetResult::Done;
}

} // namespace ravonel::settings

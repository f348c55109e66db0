#include "settings/factory_reset.h"

namespace ravonel::settings {

FactoryResetResult restoreFactorySettings(link::Connection& connection, link::AtExchange& exchange,
                                          DeviceSettings& settings, ReadFailure* failure)
{
    if (!connection.sendFactoryReset())
        return FactoryResetResult::ResetRefused;
    if (!connection.handshake())
        return FactoryResetResult::NotIdentified;
    if (connection.deviceState == link::UpdateUnfinished)
        return FactoryResetResult::UpdateUnfinished;
    if (!readAllSettings(exchange, settings, failure))
        return FactoryResetResult::ReadFailed;
    return FactoryResetResult::Done;
}

} // namespace ravonel::settings

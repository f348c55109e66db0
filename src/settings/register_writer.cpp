#include "settings/register_writer.h"

namespace ravonel::settings {

bool RunWriteSteps(link::AtExchange& exchange, DeviceSettings& settings, const std::vector<WriteStep>& steps,
                   WriteFailure* failure)
{
    int sent = 0;
    for (const WriteStep& step : steps) {
        if (!romAtLeast(settings, gateOf(step.key)))
            continue;
        if (step.action != WriteAction::SendOnly && step.take) {
            if (const std::optional<RegisterValue> value = step.take())
                storeEntry(settings, step.key, *value);
        }
        if (step.action == WriteAction::StoreOnly)
            continue;
        const QString line = writeCommand(step.key, settings);
        ++sent;
        if (!exchange.SendCommand(line)) {
            if (failure)
                *failure = {sent, registerName(step.key), line, exchange.lastFailure()};
            return false;
        }
    }
    return true;
}

} // namespace ravonel::settings

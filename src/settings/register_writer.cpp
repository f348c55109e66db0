/*
 * Carries out a list of write steps one after another. Each step first passes the ROM gate, may
 * then put its value into the settings, and may then send a command built from those settings. The
 * settings object is the shared state: what a store-only step leaves there is what a later
 * send-only step puts on the line.
 */
#include "settings/register_writer.h"

namespace ravonel::settings {

namespace {
// One step; false when its command was sent and failed.
bool runStep(link::AtExchange& exchange, DeviceSettings& settings, const WriteStep& step, int& sent,
             WriteFailure* failure)
{
    if (!romAtLeast(settings, gateOf(step.key)))
        return true;
    if (step.action != WriteAction::SendOnly && step.take) {
        if (const std::optional<RegisterValue> value = step.take())
            storeEntry(settings, step.key, *value);
    }
    if (step.action == WriteAction::StoreOnly)
        return true;
    const QString line = writeCommand(step.key, settings);
    // Counted before the send, so a failing first command is reported as 1; skipped and store-only
    // steps do not count.
    ++sent;
    if (exchange.sendCommand(line))
        return true;
    if (failure)
        *failure = {sent, registerName(step.key), line, exchange.lastFailure()};
    return false;
}
} // namespace

bool RunWriteSteps(link::AtExchange& exchange, DeviceSettings& settings, const std::vector<WriteStep>& steps,
                   WriteFailure* failure, const link::StepProgress& progress)
{
    int sent = 0;
    const int total = static_cast<int>(steps.size());
    for (int done = 0; done < total; ++done) {
        if (!runStep(exchange, settings, steps[static_cast<size_t>(done)], sent, failure))
            return false;
        // A step skipped by the ROM gate counts as done too, so progress still reaches total.
        if (progress)
            progress(done + 1, total);
    }
    return true;
}

} // namespace ravonel::settings

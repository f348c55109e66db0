#include "cli/commands.h"
#include "cli/link_stack.h"
#include <cstdio>

namespace ravonel::cli {

namespace {
const char* outcomeName(link::ProbeOutcome outcome)
{
    switch (outcome) {
    case link::ProbeOutcome::Answered:
        return "answered";
    case link::ProbeOutcome::Unusable:
        return "unusable";
    case link::ProbeOutcome::NoAnswer:
        break;
    }
    return "no-answer";
}
} // namespace

int runProbe(const CliOptions& options)
{
    LinkStack stack(options);
    const link::ProbeOutcome outcome = stack.probe();
    std::printf("port=%d outcome=%s baud=%d deviceState=%d echo=%d verbose=%d\n", stack.connection.comPortNumber,
                outcomeName(outcome), stack.serial.baudRate(), static_cast<int>(stack.connection.deviceState),
                stack.exchange.echoEnabled ? 1 : 0, stack.exchange.verboseEnabled ? 1 : 0);
    std::fflush(stdout);
    return outcome == link::ProbeOutcome::Answered ? 0 : 1;
}

} // namespace ravonel::cli

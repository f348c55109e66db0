/*
 * Tries to reach the adapter and reports the outcome with the link's state, as one line of
 * name=value fields or as a JSON document. The exit code is 0 only when the adapter answered.
 */
#include "cli/commands.h"
#include "cli/json_output.h"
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
    // NoAnswer shares the return after the switch, which also gives a value outside the
    // enumeration a name.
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
    // probe() has already reported an unusable port, so only silence is left to explain here.
    if (outcome == link::ProbeOutcome::NoAnswer)
        stack.reportNoAnswerFindings();
    const int exitCode = outcome == link::ProbeOutcome::Answered ? 0 : 1;
    // These values are read whatever the outcome, so the output has the same fields when nothing
    // answered.
    const int port = stack.session.port();
    const int baud = stack.serial.baudRate();
    const int deviceState = static_cast<int>(stack.session.deviceState());
    const int echo = stack.exchange.framing().echo ? 1 : 0;
    const int verbose = stack.exchange.framing().wordCodes ? 1 : 0;
    if (options.json) {
        const QJsonObject document{{QStringLiteral("port"), port},
                                   {QStringLiteral("outcome"), QLatin1String(outcomeName(outcome))},
                                   {QStringLiteral("baud"), baud},
                                   {QStringLiteral("deviceState"), deviceState},
                                   {QStringLiteral("echo"), echo},
                                   {QStringLiteral("verbose"), verbose}};
        // A document that could not be written gives 1 even when the adapter answered.
        return writeJson(document) ? exitCode : 1;
    }
    std::printf("port=%d outcome=%s baud=%d deviceState=%d echo=%d verbose=%d\n", port, outcomeName(outcome), baud,
                deviceState, echo, verbose);
    // Flushed before the return, so the line is out before the stack's destructor closes the port.
    std::fflush(stdout);
    return exitCode;
}

} // namespace ravonel::cli

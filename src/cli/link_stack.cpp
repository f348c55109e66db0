#include "cli/link_stack.h"
#include <cstdio>

namespace ravonel::cli {

LinkStack::LinkStack(const CliOptions& opts)
    : options(opts), link(device, clock, pump, opts.portMap)
{
}

void LinkStack::choosePort()
{
    if (options.port > 0)
        connection.comPortNumber = options.port;
    else
        connection.LoadPortChoice();
}

void LinkStack::reportUnusable()
{
    const link::PortError reason =
        serial.lastOpenError() != link::PortError::None ? serial.lastOpenError() : device.lastError();
    std::fprintf(stderr, "ravonelctl: COM%d: %s\n", connection.comPortNumber,
                 qPrintable(link::describePortError(reason, serial.lastPath())));
}

link::ProbeOutcome LinkStack::probe()
{
    choosePort();
    connection.deviceState = link::AdapterNormal;
    const link::ProbeOutcome outcome = connection.ProbeAdapter();
    if (outcome == link::ProbeOutcome::Unusable)
        reportUnusable();
    return outcome;
}

} // namespace ravonel::cli

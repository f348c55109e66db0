#include "cli/link_stack.h"
#include <cstdio>

namespace ravonel::cli {

LinkStack::LinkStack(const CliOptions& opts)
    : options(opts), serial(device, clock, pump, opts.portMap), exchange(serial), connection(exchange)
{
}

link::ProbeOutcome LinkStack::probe()
{
    if (options.port > 0)
        connection.comPortNumber = options.port;
    else
        connection.LoadPortChoice();
    connection.deviceState = link::AdapterNormal;
    const link::ProbeOutcome outcome = connection.ProbeAdapter();
    if (outcome == link::ProbeOutcome::Unusable) {
        const link::PortError reason =
            serial.lastOpenError() != link::PortError::None ? serial.lastOpenError() : device.lastError();
        std::fprintf(stderr, "ravonelctl: COM%d: %s\n", connection.comPortNumber,
                     qPrintable(link::describePortError(reason, serial.lastPath())));
    }
    return outcome;
}

} // namespace ravonel::cli

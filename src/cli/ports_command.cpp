/*
 * Prints the COM assignments and the serial devices present, as JSON or as one line each, from a
 * single listing and without opening a session with the adapter.
 */
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/port_listing.h"
#include <cstdio>

namespace ravonel::cli {

int runPorts(const CliOptions& options)
{
    const PortListing listing = listPorts(options.portMap, link::systemSerialPorts());
    if (options.json)
        return writeJson(jsonOfPortListing(listing)) ? 0 : 1;
    const QStringList lines = formatPortListing(listing);
    for (const QString& line : lines)
        std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    return 0;
}

} // namespace ravonel::cli

#include "cli/commands.h"
#include "cli/port_listing.h"
#include <cstdio>

namespace ravonel::cli {

int runPorts(const CliOptions& options)
{
    const QStringList lines = formatPortListing(listPorts(options.portMap, link::systemSerialPorts()));
    for (const QString& line : lines)
        std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    return 0;
}

} // namespace ravonel::cli

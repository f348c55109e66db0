/*
 * Moves the parsed link options into the port map and the trace path, stopping at the first
 * malformed value.
 */
#include "link/link_options.h"

namespace ravonel::link {

bool LinkOptions::take(const QCommandLineParser& parser, PortMap& map, QString& tracePath, QString& error) const
{
    for (const QString& assignment : parser.values(com_)) {
        // Overrides taken before a malformed one remain in map.
        if (!map.addOverride(assignment, &error))
            return false;
    }
    tracePath = qEnvironmentVariable("RAVONEL_TRACE");
    if (parser.isSet(trace_)) {
        tracePath = parser.value(trace_);
        // An empty --trace is refused, whereas an empty variable just means no trace.
        if (tracePath.isEmpty()) {
            error = QStringLiteral("--trace needs a file");
            return false;
        }
    }
    return true;
}

} // namespace ravonel::link

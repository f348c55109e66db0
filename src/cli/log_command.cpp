#include "cli/adapter_session.h"
#include "cli/commands.h"
#include "display/adapter_text.h"
#include "display/communication_log.h"
#include "link/commands.h"
#include <cstdio>

namespace ravonel::cli {

int runLog(const CliOptions& options)
{
    if (options.clear && !confirmIrreversible(options, QStringLiteral("通信記録ををｸﾘｱします。"), "log --clear"))
        return exitNothingSent;
    LinkStack stack(options);
    if (!stack.openSession())
        return 1;

    if (options.clear && !display::ClearLog(stack.exchange)) {
        std::fprintf(stderr, "ravonelctl: clearing the communication log failed (%s)\n", qPrintable(link::cmd::clearLog()));
        return 1;
    }
    QString rawLog;
    if (!display::ReadLog(stack.exchange, rawLog)) {
        std::fprintf(stderr, "ravonelctl: reading the communication log failed (%s)\n", qPrintable(link::cmd::readLog()));
        return 1;
    }
    const QString text = display::decodeAdapterLines(display::logTextOf(rawLog, display::LineBreaks::None));
    return writeOut(text.toUtf8()) ? 0 : 1;
}

} // namespace ravonel::cli

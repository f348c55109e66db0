#include "cli/cli_options.h"
#include "link/trace_file.h"

namespace ravonel::cli {

bool parseCliOptions(QStringList args, CliOptions& options, QString& error)
{
    if (!link::takeComOptions(args, options.portMap, &error)
        || !link::takeTraceOption(args, options.tracePath, &error))
        return false;
    static const QStringList commandFlags{"--dry-run", "--strict", "--yes"};
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--port") || arg.startsWith(QLatin1String("--port="))) {
            QString value = arg.size() > 6 ? arg.mid(7) : (args.isEmpty() ? QString() : args.takeFirst());
            bool ok = false;
            options.port = value.toInt(&ok);
            if (!ok || options.port < 1 || options.port > 9) {
                error = QStringLiteral("--port takes a number from 1 to 9");
                return false;
            }
        } else if (commandFlags.contains(arg)) {
            options.flags.append(arg);
        } else if (arg.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1").arg(arg);
            return false;
        } else if (options.command.isEmpty()) {
            options.command = arg;
        } else {
            options.rest.append(arg);
        }
    }
    if (options.command.isEmpty()) {
        error = QStringLiteral("no command given; try --help");
        return false;
    }
    return true;
}

} // namespace ravonel::cli

#include "cli/cli_options.h"

namespace ravonel::cli {

bool parseCliOptions(QStringList args, CliOptions& options, QString& error)
{
    if (!link::takeComOptions(args, options.portMap, &error))
        return false;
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
        } else if (arg == QLatin1String("--clear")) {
            options.clear = true;
        } else if (arg == QLatin1String("--yes")) {
            options.assumeYes = true;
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
    if ((options.clear || options.assumeYes) && options.command != QLatin1String("charges")
        && options.command != QLatin1String("log")) {
        error = QStringLiteral("--clear and --yes go with charges and log only");
        return false;
    }
    return true;
}

} // namespace ravonel::cli

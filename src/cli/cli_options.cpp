#include "cli/cli_options.h"
#include "link/trace_file.h"
#include <QHash>

namespace ravonel::cli {

namespace {

// The commands, how many arguments each takes and which switches it knows.
struct CommandShape {
    int arguments;
    QStringList switches;
};

const QHash<QString, CommandShape>& commandShapes()
{
    static const QHash<QString, CommandShape> shapes{
        {QStringLiteral("probe"), {0, {}}},
        {QStringLiteral("read"), {0, {}}},
        {QStringLiteral("charges"), {0, {QStringLiteral("--clear"), QStringLiteral("--yes")}}},
        {QStringLiteral("log"), {0, {QStringLiteral("--clear"), QStringLiteral("--yes")}}},
        {QStringLiteral("update"), {1, {QStringLiteral("--yes")}}},
        {QStringLiteral("apply"), {1, {QStringLiteral("--dry-run"), QStringLiteral("--strict")}}},
        {QStringLiteral("store"), {0, {}}},
        {QStringLiteral("reset"), {0, {QStringLiteral("--yes")}}},
        {QStringLiteral("ports"), {0, {}}},
    };
    return shapes;
}

bool* switchField(CliOptions& options, const QString& name)
{
    if (name == QLatin1String("--yes"))
        return &options.assumeYes;
    if (name == QLatin1String("--clear"))
        return &options.clear;
    if (name == QLatin1String("--dry-run"))
        return &options.dryRun;
    if (name == QLatin1String("--strict"))
        return &options.strict;
    return nullptr;
}

} // namespace

bool parseCliOptions(QStringList args, CliOptions& options, QString& error)
{
    bool deviceGiven = false;
    if (!link::takeComOptions(args, options.portMap, &error)
        || !link::takeDeviceOption(args, options.portMap, &deviceGiven, &error)
        || !link::takeTraceOption(args, options.tracePath, &error))
        return false;
    QStringList switches;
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
        } else if (bool* field = switchField(options, arg)) {
            *field = true;
            switches.append(arg);
        } else if (arg.startsWith(QLatin1String("--")) && arg != QLatin1String("-")) {
            error = QStringLiteral("unknown option %1; try --help").arg(arg);
            return false;
        } else if (options.command.isEmpty()) {
            options.command = arg;
        } else {
            options.rest.append(arg);
        }
    }
    if (deviceGiven && options.port > 1) {
        error = QStringLiteral("--device is COM1; it does not go with --port %1").arg(options.port);
        return false;
    }
    if (deviceGiven)
        options.port = 1;
    if (options.command.isEmpty()) {
        error = QStringLiteral("no command given; try --help");
        return false;
    }
    const auto shape = commandShapes().constFind(options.command);
    if (shape == commandShapes().constEnd()) {
        error = QStringLiteral("unknown command '%1'; try --help").arg(options.command);
        return false;
    }
    if (shape->arguments == 1 && options.rest.size() != 1) {
        error = QStringLiteral("%1 takes exactly one FILE; try --help").arg(options.command);
        return false;
    }
    if (options.rest.size() > shape->arguments) {
        error = QStringLiteral("unexpected argument '%1' after the command; try --help")
                    .arg(options.rest.value(shape->arguments));
        return false;
    }
    for (const QString& name : switches) {
        if (!shape->switches.contains(name)) {
            error = QStringLiteral("%1 does not go with %2; try --help").arg(name, options.command);
            return false;
        }
    }
    return true;
}

} // namespace ravonel::cli

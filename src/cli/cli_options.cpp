#include "cli/cli_options.h"
#include "cli/commands.h"
#include "link/link_options.h"

namespace ravonel::cli {

namespace {

// The options that belong to some commands only: a switch sets a flag, an
// option with a value name fills a text. The last name is the long one.
struct OptionRow {
    QStringList names;
    const char* valueName; // nullptr: a switch
    bool CliOptions::*flag;
    QString CliOptions::*text;
};

const OptionRow optionRows[] = {
    {{QStringLiteral("y"), QStringLiteral("yes")}, nullptr, &CliOptions::assumeYes, nullptr},
    {{QStringLiteral("clear")}, nullptr, &CliOptions::clear, nullptr},
    {{QStringLiteral("dry-run")}, nullptr, &CliOptions::dryRun, nullptr},
    {{QStringLiteral("strict")}, nullptr, &CliOptions::strict, nullptr},
    {{QStringLiteral("changed")}, nullptr, &CliOptions::changed, nullptr},
    {{QStringLiteral("json")}, nullptr, &CliOptions::json, nullptr},
    {{QStringLiteral("no-backup")}, nullptr, &CliOptions::noBackup, nullptr},
    {{QStringLiteral("progress-fd")}, "N", nullptr, &CliOptions::progressFd},
};

// The commands: how many arguments each takes, the options of optionRows it
// knows (by long name) and what runs it.
struct CommandRow {
    QString name;
    int arguments;
    QStringList options;
    int (*run)(const CliOptions&);
};

const QList<CommandRow>& commandRows()
{
    static const QList<CommandRow> rows{
        {QStringLiteral("probe"), 0, {QStringLiteral("json")}, runProbe},
        {QStringLiteral("read"), 0, {QStringLiteral("json")}, runRead},
        {QStringLiteral("charges"), 0, {QStringLiteral("clear"), QStringLiteral("yes"), QStringLiteral("json")}, runCharges},
        {QStringLiteral("log"), 0, {QStringLiteral("clear"), QStringLiteral("yes"), QStringLiteral("json")}, runLog},
        {QStringLiteral("update"), 1, {QStringLiteral("yes"), QStringLiteral("no-backup"), QStringLiteral("progress-fd")}, runUpdate},
        {QStringLiteral("apply"), 1, {QStringLiteral("dry-run"), QStringLiteral("strict"), QStringLiteral("changed")}, runApply},
        {QStringLiteral("diff"), 1, {QStringLiteral("strict"), QStringLiteral("json")}, runDiff},
        {QStringLiteral("store"), 0, {}, runStore},
        {QStringLiteral("reset"), 0, {QStringLiteral("yes"), QStringLiteral("no-backup")}, runReset},
        {QStringLiteral("ports"), 0, {QStringLiteral("json")}, runPorts},
    };
    return rows;
}

const CommandRow* findCommand(const QString& name)
{
    for (const CommandRow& row : commandRows())
        if (row.name == name)
            return &row;
    return nullptr;
}

QString longName(const OptionRow& row)
{
    return QStringLiteral("--") + row.names.last();
}

// Checks the command and its arguments; fills options from the parser.
bool takeCommand(const QCommandLineParser& parser, CliOptions& options, QString& error)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        error = QStringLiteral("no command given");
        return false;
    }
    options.command = positional.first();
    options.rest = positional.mid(1);
    const CommandRow* command = findCommand(options.command);
    if (!command) {
        error = QStringLiteral("unknown command '%1'").arg(options.command);
        return false;
    }
    if (command->arguments == 1 && options.rest.size() != 1) {
        error = QStringLiteral("%1 takes exactly one FILE").arg(options.command);
        return false;
    }
    if (options.rest.size() > command->arguments) {
        error = QStringLiteral("unexpected argument '%1' after the command").arg(options.rest.value(command->arguments));
        return false;
    }
    for (const OptionRow& row : optionRows) {
        if (!parser.isSet(row.names.last()))
            continue;
        if (!command->options.contains(row.names.last())) {
            error = QStringLiteral("%1 does not go with %2").arg(longName(row), options.command);
            return false;
        }
        if (row.flag)
            options.*row.flag = true;
        if (row.text)
            options.*row.text = parser.value(row.names.last());
    }
    return true;
}

bool takePort(const QCommandLineParser& parser, CliOptions& options, QString& error)
{
    if (!parser.isSet(QStringLiteral("port")))
        return true;
    bool ok = false;
    options.port = parser.value(QStringLiteral("port")).toInt(&ok);
    if (!ok || options.port < 1 || options.port > 9) {
        error = QStringLiteral("--port takes a number from 1 to 9");
        return false;
    }
    return true;
}

// --device PATH: COM1 is PATH for this run, and the port used is COM1.
bool takeDevice(const QCommandLineParser& parser, CliOptions& options, QString& error)
{
    if (!parser.isSet(QStringLiteral("device")))
        return true;
    const QString path = parser.value(QStringLiteral("device"));
    if (path.isEmpty()) {
        error = QStringLiteral("--device needs a PATH");
        return false;
    }
    if (options.port > 1) {
        error = QStringLiteral("--device is COM1; it does not go with --port %1").arg(options.port);
        return false;
    }
    options.portMap.setPath(1, path);
    options.port = 1;
    return true;
}

} // namespace

command_line::Outcome parseCliOptions(const QStringList& args, CliOptions& options, QString& error)
{
    command_line::StandardParser standard(QStringLiteral("ravonelctl"));
    QCommandLineParser& parser = standard.parser();
    const link::LinkOptions linkOptions;
    linkOptions.addTo(parser);
    parser.addOption({QStringLiteral("port"), QStringLiteral("The port to use."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("device"), QStringLiteral("The device of COM1, used for this run."),
                      QStringLiteral("PATH")});
    for (const OptionRow& row : optionRows) {
        QCommandLineOption option(row.names, QString());
        if (row.valueName)
            option.setValueName(QLatin1String(row.valueName));
        parser.addOption(option);
    }
    command_line::Outcome outcome = standard.parse(args);
    if (outcome == command_line::Outcome::Run
        && !(linkOptions.take(parser, options.portMap, options.tracePath, error) && takePort(parser, options, error)
             && takeDevice(parser, options, error) && takeCommand(parser, options, error)))
        outcome = standard.fail(error);
    error = standard.error();
    return outcome;
}

int runCommand(const CliOptions& options)
{
    const CommandRow* command = findCommand(options.command);
    return command ? command->run(options) : command_line::usageExitCode;
}

} // namespace ravonel::cli

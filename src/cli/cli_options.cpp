/*
 * Turns ravonelctl's arguments into a filled CliOptions and runs the command they name. Two tables
 * drive it: optionRows ties the commands' options to CliOptions fields, and commandRows says which
 * options and argument a command takes and which function runs it. parseCliOptions registers the
 * options, parses, then passes one CliOptions through the take functions and checkSeveral in a
 * fixed order, because later steps read what earlier ones filled. runCommand looks the command up
 * again and calls its function, or runOnSeveral for several adapters. cliInterface describes the
 * same tables without parsing arguments.
 */
#include "cli/cli_options.h"
#include "link/printable_text.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/standard_output.h"
#include "cli/several_adapters.h"
#include "link/link_options.h"

namespace ravonel::cli {

namespace {

// The options that belong to some commands only: a switch sets a flag, an
// option with a value name fills a text. The last name is the long one.
struct OptionRow {
    // Lookups go through names.last(), so a row needs at least one name and the long one has to
    // stay last: {"y", "yes"} is listed as "yes" in commandRows and reported as --yes.
    QStringList names;
    // Has to be set when text is set: without a value name the parser takes the option for a
    // switch, and there would be no value to copy into the field.
    const char* valueName; // nullptr: a switch
    // A pointer to a CliOptions member, so that takeCommand can fill any field with one loop. Each
    // row sets either flag or text and leaves the other nullptr; takeCommand tests both before it
    // writes through them.
    bool CliOptions::*flag;
    QString CliOptions::*text;
    const char* description;
};

// The order here is the order in --help and also the order in which takeCommand rebuilds
// commandOptions. A new option needs a field in CliOptions, a row here and its long name in the
// commandRows entry of every command that takes it; without the last, takeCommand refuses it with
// every command.
const OptionRow optionRows[] = {
    {{QStringLiteral("y"), QStringLiteral("yes")}, nullptr, &CliOptions::assumeYes, nullptr,
     "update, reset, charges --clear and log --clear change the adapter for good: on a terminal they ask first "
     "([y/N]; no exits 2); --yes goes ahead without asking; without a terminal and without --yes they refuse "
     "with exit 2 and send nothing."},
    {{QStringLiteral("clear")}, nullptr, &CliOptions::clear, nullptr, "charges and log: clear first."},
    {{QStringLiteral("dry-run")}, nullptr, &CliOptions::dryRun, nullptr,
     "apply: identify the adapter and print the commands without sending them. update: do every check up to "
     "AT&#Q6 (file, digest, adapter, port, backup folder, sleep lock), print what the update would do and send "
     "nothing but queries."},
    {{QStringLiteral("strict")}, nullptr, &CliOptions::strict, nullptr,
     "apply and diff: refuse a register that the adapter's ROM version does not have."},
    {{QStringLiteral("changed")}, nullptr, &CliOptions::changed, nullptr,
     "apply: read the adapter first and write only the registers whose value differs."},
    {{QStringLiteral("verify")}, nullptr, &CliOptions::verify, nullptr,
     "apply: read each register back right after writing it; a register that holds another value than the one "
     "written stops the apply with exit 1."},
    {{QStringLiteral("atomic")}, nullptr, &CliOptions::atomic, nullptr,
     "apply: read the adapter first and keep it in an automatic backup; when a write fails or a read-back "
     "differs, write the registers written so far back to their values from before, newest first, and exit 1."},
    {{QStringLiteral("json")}, nullptr, &CliOptions::json, nullptr,
     "print exactly one JSON document on standard output whatever the exit code (keys as in the KEY=VALUE "
     "lines, \"format\": 1, errors in \"error\"); messages stay on standard error."},
    {{QStringLiteral("no-backup")}, nullptr, &CliOptions::noBackup, nullptr,
     "reset and update: write no automatic backup (else one in $XDG_STATE_HOME/ravonel/backups, "
     "~/.local/state/... when unset; the newest 20 are kept)."},
    {{QStringLiteral("no-keep-settings")}, nullptr, &CliOptions::noKeepSettings, nullptr,
     "update: leave the adapter as the update left it (else every setting that the update changed is written "
     "back from the automatic backup and stored)."},
    {{QStringLiteral("sha256")}, "HEX", nullptr, &CliOptions::sha256,
     "update: refuse FILE (exit 2, nothing sent) unless its SHA-256 digest is HEX (64 hexadecimal digits, any "
     "case)."},
    {{QStringLiteral("output-dir")}, "DIR", nullptr, &CliOptions::outputDir,
     "read: write each adapter's listing into DIR (made 0700 when missing), one file (0600) per adapter named by "
     "its stable device name (/dev/serial/by-id/NAME.txt, else the device path with / as _), instead of standard "
     "output."},
    {{QStringLiteral("progress-fd")}, "N", nullptr, &CliOptions::progressFd,
     "update: also write machine-readable progress lines (stage=, block percent=, result=) to descriptor N, "
     "never waiting for their reader."},
};

// The commands: what --help says of each, the options of optionRows it
// knows (by long name), whether it takes a FILE, and what runs it.
struct CommandRow {
    // Filled in the order name, long option names, argument name, help text. An empty argument
    // name means that the command takes no argument; otherwise it takes exactly one, and the name
    // appears in the error message.
    command_line::CommandEntry entry;
    int (*run)(const CliOptions&);
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QList<CommandRow>& commandRows()
{
    // Built on the first call and kept until the program ends, so the row pointers that
    // findCommand hands out stay valid after it returns.
    static const QList<CommandRow> rows{
        {{QStringLiteral("probe"), {QStringLiteral("json")}, {},
          text("Find the adapter on the port and print one line:\n"
               "port=N outcome=answered|unusable|no-answer baud=B deviceState=S echo=0|1 verbose=0|1\n"
               "Exit 0 when the adapter answered, 1 otherwise.")},
         runProbe},
        {{QStringLiteral("read"), {QStringLiteral("json"), QStringLiteral("output-dir")}, {},
          text("Probe, then read every register and print one KEY=VALUE line per entry in read order, starting "
               "with romText, romVersion and productName; an address register gives KEY.address= and "
               "KEY.subaddress=; CR, LF and backslash in a value are written as \\r, \\n and \\\\; registers "
               "the adapter's ROM version lacks are left out. Exit 0 on success; 1 otherwise, with the register, "
               "the query and what happened on standard error.")},
         runRead},
        {{QStringLiteral("apply"),
          {QStringLiteral("dry-run"), QStringLiteral("strict"), QStringLiteral("changed"), QStringLiteral("verify"),
           QStringLiteral("atomic"), QStringLiteral("json")},
          QStringLiteral("FILE"),
          text("Write every register of FILE (- for standard input), a file that read printed, to the adapter in "
               "the order of the file and print one line per register sent (\"$A1=2 ok\"). The whole file is "
               "checked first; nothing is written and the exit code is 2 when it is over 1 MiB or holds no "
               "register line, a line is not KEY=VALUE, a key is unknown or given twice, a value is one the "
               "register cannot take, or the romText line names another ROM version than the adapter's. "
               "romText, romVersion and productName are not written. Registers the adapter's ROM version lacks "
               "are skipped with a message (refused with exit 2 under --strict). When a command fails, apply "
               "stops there, names the register and the command and exits 1: the registers written before it "
               "STAY WRITTEN, unless --atomic writes them back. --verify reads each register back after writing "
               "it and stops at one that holds another value. To apply a file across a firmware update, remove its romText line. Written "
               "settings last until the adapter is switched off unless stored. A signal stops it once the "
               "command in flight is answered; it then ends by that signal.")},
         runApply},
        {{QStringLiteral("diff"), {QStringLiteral("strict"), QStringLiteral("json")}, QStringLiteral("FILE"),
          text("Read the adapter and print one line per register whose value differs from FILE (\"$A1 file=2 "
               "adapter=1\"); FILE is checked as apply checks it. Exit 0 when equal, 1 when they differ, 2 for a "
               "bad file or command line or an adapter that could not be read.")},
         runDiff},
        {{QStringLiteral("store"), {QStringLiteral("json")}, {},
          text("Store the adapter's settings in its non-volatile memory (AT$S).")},
         runStore},
        {{QStringLiteral("reset"), {QStringLiteral("yes"), QStringLiteral("no-backup"), QStringLiteral("json")}, {},
          text("Read the settings into an automatic backup, then restore the adapter's factory settings (AT&F), "
               "identify it and read it anew, as the program's Restore Factory Settings does. Speed dials, "
               "i-Number phone numbers, own numbers and subaddresses, the subscriber number, call forwarding "
               "numbers and subaddresses and the communication log are kept. A signal stops it once the command "
               "in flight is answered; it then ends by that signal.")},
         runReset},
        {{QStringLiteral("charges"), {QStringLiteral("clear"), QStringLiteral("yes"), QStringLiteral("json")}, {},
          text("Probe, then print the charge of the last call and the total to date of each port "
               "(\\Y0..\\Y2, \\C00..\\C20, as the adapter sent them) and the sum of the totals as KEY=VALUE "
               "lines. --clear first clears the totals to date.")},
         runCharges},
        {{QStringLiteral("log"), {QStringLiteral("clear"), QStringLiteral("yes"), QStringLiteral("json")}, {},
          text("Probe, then print the communication log as UTF-8 text. --clear first clears the log.")},
         runLog},
        {{QStringLiteral("update"),
          {QStringLiteral("yes"), QStringLiteral("no-backup"), QStringLiteral("progress-fd"), QStringLiteral("dry-run"),
           QStringLiteral("sha256"), QStringLiteral("no-keep-settings"), QStringLiteral("json")},
          QStringLiteral("FILE"),
          text("Probe, read the settings into an automatic backup, then send the firmware image FILE to the "
               "adapter under a sleep lock of the login manager; once it reports success, identify it again "
               "(romBefore= and romAfter=), read it and write back, and store, every setting the update changed "
               "(registers the new ROM version lacks are skipped and named, new ones named). FILE's size and "
               "SHA-256 are shown first; a settings file or plain text is refused. Exit 0 when the adapter "
               "reports success, 1 when the update or writing back failed, 2 when FILE cannot be sent, the "
               "command line is wrong or it was not confirmed (nothing sent). Once AT&#Q6 is sent, Ctrl-C, "
               "SIGTERM, SIGHUP and SIGQUIT wait for the transfer's end; it then ends by that signal.")},
         runUpdate},
        {{QStringLiteral("history"), {QStringLiteral("json")}, {},
          text("Print the updates and resets made by either program, oldest first, one line each "
               "($XDG_STATE_HOME/ravonel/history.jsonl, the newest 1000 at least): time, what, COM and device, "
               "outcome, file and ROM versions.")},
         runHistory},
        {{QStringLiteral("ports"), {QStringLiteral("json")}, {},
          text("Print what each COM number leads to, one line each:\n"
               "COM1=/dev/ttyS0 present|absent\n"
               "then one line per serial device present: its stable path (/dev/serial/by-id/... where there is "
               "one), system=PATH and the quoted description, maker and serial number.")},
         runPorts},
    };
    return rows;
}

// The match is exact and case-sensitive: "read" is found, "Read" gives nullptr. Callers have to
// test for nullptr before they use the row.
const CommandRow* findCommand(const QString& name)
{
    for (const CommandRow& row : commandRows())
        if (row.entry.name == name)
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
    // Set before the lookup, so after an "unknown command" error options.command still holds the
    // name as typed.
    options.command = positional.first();
    options.rest = positional.mid(1);
    const CommandRow* command = findCommand(options.command);
    if (!command) {
        error = QStringLiteral("unknown command '%1'").arg(options.command);
        return false;
    }
    // The number of arguments the command takes, 0 or 1. For "diff" without a file this is 1 and
    // rest is empty, which gives "diff takes exactly one FILE".
    const qsizetype arguments = command->entry.argument.isEmpty() ? 0 : 1;
    if (arguments == 1 && options.rest.size() != 1) {
        error = QStringLiteral("%1 takes exactly one %2").arg(options.command, command->entry.argument);
        return false;
    }
    // Only commands without an argument can get here with too many, as the check above has settled
    // the others. For "probe x" arguments is 0 and rest holds one entry, so rest.value(0) names
    // "x" in the message.
    if (options.rest.size() > arguments) {
        error = QStringLiteral("unexpected argument '%1' after the command").arg(options.rest.value(arguments));
        return false;
    }
    for (const OptionRow& row : optionRows) {
        // The parser treats all names of an option as one, so -y is found under "yes" as well.
        if (!parser.isSet(row.names.last()))
            continue;
        // The parser accepts every option with every command; this is where an option is tied to
        // its commands. "diff FILE --verify" parses but stops here with "--verify does not go with
        // diff".
        if (!command->entry.options.contains(row.names.last())) {
            error = QStringLiteral("%1 does not go with %2").arg(longName(row), options.command);
            return false;
        }
        if (row.flag)
            options.*row.flag = true;
        // When the option is given more than once, QCommandLineParser::value returns the last
        // value, so the last one on the command line counts.
        if (row.text)
            options.*row.text = parser.value(row.names.last());
        // Has to come after the field is filled: outputDir is still needed in options, and only
        // the copy into commandOptions is left out.
        if (row.names.last() == QLatin1String("output-dir"))
            continue; // the listings are written by the run that gathers them
        // Rebuilds the options in long form and table order, with a value as an entry of its own:
        // "--sha256=AB -y" becomes "--yes", "--sha256", "AB".
        options.commandOptions << longName(row);
        if (row.text)
            options.commandOptions << parser.value(row.names.last());
    }
    return true;
}

// --port N, given more than once or as a list (1-4,7): the adapters by COM number.
bool takePort(const QCommandLineParser& parser, CliOptions& options, QString& error)
{
    // All occurrences go into the one list options.ports. takeDevice looks through the finished
    // list for a number given twice and counts its entries, so this has to run before it.
    for (const QString& value : parser.values(QStringLiteral("port")))
        if (!parsePortList(value, options.ports, error))
            return false;
    return true;
}

// --device PATH: COM1 is PATH for this run, and the port used is COM1; given
// more than once, one adapter per PATH.
bool takeDevice(const QCommandLineParser& parser, CliOptions& options, QString& error)
{
    options.devices = parser.values(QStringLiteral("device"));
    // A null QString compares equal to an empty one, so this catches --device= with nothing after
    // the sign.
    if (options.devices.contains(QString())) {
        error = QStringLiteral("--device needs a PATH");
        return false;
    }
    for (const QString& path : std::as_const(options.devices))
        if (options.devices.count(path) > 1) {
            error = QStringLiteral("--device %1 is given twice").arg(link::printable(path));
            return false;
        }
    for (const int port : std::as_const(options.ports))
        if (options.ports.count(port) > 1) {
            error = QStringLiteral("--port %1 is given twice").arg(port);
            return false;
        }
    // Collected before the return for several adapters below, because those runs are the ones that
    // need the mappings. Each becomes two entries: "--com", "1=/dev/ttyS4".
    for (const QString& com : parser.values(QStringLiteral("com")))
        options.comArgs << QStringLiteral("--com") << com;
    // Both kinds count together: one --device and one --port already make two adapters. In that
    // case port and portMap are left as they are here, and the adapters stay in devices and ports.
    if (options.devices.size() + options.ports.size() > 1)
        return true; // each adapter's own run takes one
    // Without --port the field keeps its default 0, which stands for the port from COMPORT.DAT,
    // else 1.
    if (options.ports.size() == 1)
        options.port = options.ports.first();
    if (options.devices.size() == 1) {
        if (options.port > 1) {
            error = QStringLiteral("--device is COM1; it does not go with --port %1").arg(options.port);
            return false;
        }
        // linkOptions.take has already been given this map, so setting the path here lets --device
        // have the last word on COM1 over a --com 1=PATH.
        options.portMap.setPath(1, options.devices.first());
        options.port = 1;
    }
    return true;
}

// What several adapters at once cannot share.
bool checkSeveral(const CliOptions& options, QString& error)
{
    // Runs last in parseCliOptions because it reads command, progressFd and outputDir, which
    // takeCommand fills, as well as the adapters gathered by takePort and takeDevice. With one
    // adapter there is nothing to check.
    if (!runsOnSeveral(options))
        return true;
    if (options.command == QLatin1String("ports")) {
        error = QStringLiteral("ports lists every port; it takes no --device or --port");
        return false;
    }
    if (!options.tracePath.isEmpty()) {
        error = QStringLiteral("--trace takes one adapter; trace each one in a run of its own");
        return false;
    }
    // Several updates writing to the one descriptor would mix their stage= and percent= lines.
    if (!options.progressFd.isEmpty()) {
        error = QStringLiteral("--progress-fd takes one adapter");
        return false;
    }
    // One adapter's listing can go to standard output, but the KEY=VALUE lines of several would
    // repeat the same keys there; this holds under --json too.
    if (options.command == QLatin1String("read") && options.outputDir.isEmpty()) {
        error = QStringLiteral("read from several adapters needs --output-dir DIR, one listing per adapter");
        return false;
    }
    return true;
}

const char* const usage = "[--com N=PATH]... [--port N[-M][,...] | --device PATH]... [--trace FILE] COMMAND [ARGUMENT]";

// cliInterface wraps this text and usage in QLatin1String, so both have to stay plain ASCII; other
// characters, stored as UTF-8, would come out wrong. The texts in the two tables go through
// fromUtf8 instead.
const char* const description =
    "Talks to the adapter on a serial port without a display. Exactly one command; options may stand anywhere "
    "and -- ends them; any other argument is refused (exit 2). While probe, read, apply, diff and update work, "
    "a progress line shows on standard error when it is a terminal. The manual page ravonelctl(1) tells more.";

// The parser with every option of ravonelctl, in the order --help lists them.
void addCliOptions(command_line::StandardParser& standard, const link::LinkOptions& linkOptions)
{
    const QList<QCommandLineOption> link = linkOptions.options();
    // Relies on LinkOptions listing --com first. It is added on its own so that --device and
    // --port follow it in --help; the remaining link options come after them through mid(1).
    standard.addOption(link[0]); // --com
    standard.addOption({QStringLiteral("device"),
                        QStringLiteral("Use PATH for this run: the same as --com 1=PATH --port 1. Given more than "
                                       "once (or with --port), the command runs on each adapter side by side."),
                        QStringLiteral("PATH")});
    standard.addOption({QStringLiteral("port"),
                        QStringLiteral("The port to use; without it the one in COMPORT.DAT in the current "
                                       "directory, else 1. Given more than once or as a list (1-4,7), the command "
                                       "runs on each side by side: lines prefixed with the device, one JSON "
                                       "document with an entry per adapter, exit 0 only when all succeeded."),
                        QStringLiteral("N")});
    standard.addOptions(link.mid(1));
    for (const OptionRow& row : optionRows) {
        QCommandLineOption option(row.names, QString::fromUtf8(row.description));
        // QCommandLineOption expects a value only once it has a value name; rows with nullptr stay
        // switches.
        if (row.valueName)
            option.setValueName(QLatin1String(row.valueName));
        standard.addOption(option);
    }
}

} // namespace

command_line::ProgramInterface cliInterface()
{
    // This parser only collects the options so that they can be read back. Going through
    // addCliOptions, as parseCliOptions does, keeps the description in step with what is accepted.
    command_line::StandardParser standard(QStringLiteral("ravonelctl"));
    addCliOptions(standard, link::LinkOptions());
    // The empty braces stand for the commands, which the loop below appends in table order.
    command_line::ProgramInterface program{QStringLiteral("ravonelctl"), QLatin1String(usage),
                                           QLatin1String(description), {}, standard.options()};
    for (const CommandRow& row : commandRows())
        program.commands.append(row.entry);
    return program;
}

command_line::Outcome parseCliOptions(const QStringList& args, CliOptions& options, QString& error)
{
    command_line::StandardParser standard(QStringLiteral("ravonelctl"));
    QCommandLineParser& parser = standard.parser();
    const link::LinkOptions linkOptions;
    addCliOptions(standard, linkOptions);
    command_line::Outcome outcome = standard.parse(args);
    // The && chain stops at the first step that fails, so error holds that step's message, and
    // options may then be partly filled. Help and Version skip the chain, so --help needs no
    // command beside it.
    if (outcome == command_line::Outcome::Run
        && !(linkOptions.take(parser, options.portMap, options.tracePath, error) && takePort(parser, options, error)
             && takeDevice(parser, options, error) && takeCommand(parser, options, error)
             && checkSeveral(options, error)))
        outcome = standard.fail(error);
    // Both the parser's own errors and those of the checks, handed over through fail above, reach
    // the caller from this one place.
    error = standard.error();
    return outcome;
}

// Searches the raw arguments because options.json cannot be relied on after a refusal: takeCommand
// sets it, and an earlier step may have failed before that.
bool asksForJson(const QStringList& args)
{
    for (const QString& arg : args) {
        if (arg == QLatin1String("--"))
            return false;
        if (arg == QLatin1String("--json"))
            return true;
    }
    return false;
}

QString knownCommand(const QString& name)
{
    return findCommand(name) ? name : QString();
}

int runCommand(const CliOptions& options)
{
    // options carries only the name, so the row is looked up again. The test for nullptr has to
    // stay first in the choice below, since its last branch calls through the pointer.
    const CommandRow* command = findCommand(options.command);
    const int exitCode = !command                ? command_line::usageExitCode
        : runsOnSeveral(options)                 ? runOnSeveral(options)
                                                 : command->run(options);
    // The document is finished with the command's exit code and before finishOutput, which has the
    // last word on the code returned. This also applies when the command failed or ran on several
    // adapters.
    if (options.json)
        finishDocument(options.command, exitCode);
    return finishOutput(exitCode);
}

} // namespace ravonel::cli

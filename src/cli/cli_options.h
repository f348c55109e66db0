#pragma once
#include "command_line/standard_options.h"
#include "link/port_map.h"
#include "link/trace_sink.h"
#include <QStringList>

namespace ravonel::cli {

struct CliOptions {
    link::PortMap portMap = link::PortMap::forUser();
    int port = 0; // 0: take "COMPORT.DAT", else 1
    // Several adapters (several_adapters.h): every --device PATH and every
    // COM number of --port, in the order given; one adapter's run has at most one.
    QStringList devices;
    QList<int> ports;
    QStringList comArgs;        // the --com N=PATH options as given, for each adapter's run
    QStringList commandOptions; // the command's own options as given ("--changed", "--yes"), likewise
    QString outputDir;          // read: --output-dir DIR, one listing per adapter
    QString command;
    QStringList rest;       // the command's own arguments: update FILE, apply FILE, diff FILE
    bool assumeYes = false; // --yes: no confirmation question
    bool clear = false;     // charges, log: --clear
    bool dryRun = false;    // apply, update: --dry-run
    bool strict = false;    // apply: --strict
    bool changed = false;   // apply: --changed
    bool verify = false;    // apply: --verify
    bool atomic = false;    // apply: --atomic
    bool json = false;      // --json: one document on standard output
    bool noBackup = false;  // reset, update: --no-backup
    bool noKeepSettings = false; // update: --no-keep-settings
    QString sha256;         // update: --sha256 HEX; empty: not checked
    QString tracePath;      // --trace FILE or $RAVONEL_TRACE; empty: no trace
    QString progressFd;     // update: --progress-fd N; empty: none
    link::TraceSink* traceSink = nullptr; // the trace main opened from tracePath; null: none
};

// Parses the command line (without the program name): options anywhere,
// "--" ends them, exactly one command with the arguments it takes. Run with
// options filled; Help or Version; UsageError with the message for standard
// error: an argument or option the command does not take is refused, not
// ignored.
command_line::Outcome parseCliOptions(const QStringList& args, CliOptions& options, QString& error);

// Every option and command the parser knows, with what --help says of them.
command_line::ProgramInterface cliInterface();

// Whether the command line asks for --json (before any "--"), for a
// command line the parser refused.
bool asksForJson(const QStringList& args);

// The name when it is one of the commands, else empty.
QString knownCommand(const QString& name);

// Runs the command that parseCliOptions accepted; its exit status.
int runCommand(const CliOptions& options);

} // namespace ravonel::cli

#pragma once
#include "link/port_map.h"
#include <QStringList>

namespace ravonel::cli {

struct CliOptions {
    link::PortMap portMap = link::PortMap::forUser();
    int port = 0; // 0: take "COMPORT.DAT", else 1
    QString command;
    QStringList rest;       // the command's own arguments: update FILE, apply FILE
    bool assumeYes = false; // --yes: no confirmation question
    bool clear = false;     // charges, log: --clear
    bool dryRun = false;    // apply: --dry-run
    bool strict = false;    // apply: --strict
    QString tracePath;      // --trace FILE or $RAVONEL_TRACE; empty: no trace
};

// Parses the command line (without the program name): options anywhere,
// exactly one command with the arguments it takes. On failure gives false
// with a message for standard error; an argument or option the command does
// not take is refused, not ignored.
bool parseCliOptions(QStringList args, CliOptions& options, QString& error);

} // namespace ravonel::cli

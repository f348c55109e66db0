#pragma once
#include "link/port_map.h"
#include <QStringList>

namespace ravonel::cli {

struct CliOptions {
    link::PortMap portMap = link::PortMap::fromEnvironment();
    int port = 0; // 0: take "COMPORT.DAT", else 1
    QString command;
    QStringList rest;
    QStringList flags;  // the commands' own switches: --dry-run, --strict, --yes
    QString tracePath;  // --trace FILE or $RAVONEL_TRACE; empty: no trace
};

// Parses the command line (without the program name). On failure gives
// false with a message for standard error.
bool parseCliOptions(QStringList args, CliOptions& options, QString& error);

} // namespace ravonel::cli

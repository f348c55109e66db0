#pragma once
#include "link/port_map.h"
#include <QStringList>

namespace ravonel::cli {

struct CliOptions {
    link::PortMap portMap = link::PortMap::fromEnvironment();
    int port = 0; // 0: take "COMPORT.DAT", else 1
    bool assumeYes = false; // --yes: no confirmation question
    QString command;
};

// Parses the command line (without the program name): options anywhere,
// exactly one command. On failure gives false with a message for standard
// error; an argument besides the command is refused, not ignored.
bool parseCliOptions(QStringList args, CliOptions& options, QString& error);

} // namespace ravonel::cli

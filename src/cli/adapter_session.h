#pragma once
#include "cli/link_stack.h"

namespace ravonel::cli {

// Probes the port and makes the adapter ready for commands as the program
// does after start-up (the connected write time-out). On failure names the
// reason on standard error, saying what could not be done ("the charges
// cannot be read"), and gives false.
bool connectForCommands(LinkStack& stack, const char* what);

// Clearing data in the adapter needs a yes: --yes, or an answer on the
// terminal to the question. False (with a message on standard error when
// there is no terminal to ask) means nothing may be cleared.
bool confirmClearing(const CliOptions& options, const QString& question);

// Writes text to standard output as UTF-8; false when that failed.
bool writeOut(const QByteArray& bytes);

} // namespace ravonel::cli

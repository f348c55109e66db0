#pragma once
#include "cli/link_stack.h"

namespace ravonel::cli {

// Clearing data in the adapter needs a yes: --yes, or an answer on the
// terminal to the question. False (with a message on standard error when
// there is no terminal to ask) means nothing may be cleared.
bool confirmClearing(const CliOptions& options, const QString& question);

// Writes text to standard output as UTF-8; false when that failed.
bool writeOut(const QByteArray& bytes);

} // namespace ravonel::cli

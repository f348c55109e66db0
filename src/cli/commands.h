#pragma once
#include "cli/cli_options.h"

namespace ravonel::cli {

// Each command returns the process exit code.
int runProbe(const CliOptions& options);
int runRead(const CliOptions& options);
int runUpdate(const CliOptions& options);
int runCharges(const CliOptions& options);
int runLog(const CliOptions& options);
int runApply(const CliOptions& options);
int runDiff(const CliOptions& options);
int runStore(const CliOptions& options);
int runReset(const CliOptions& options);
// Prints the history of updates and resets.
int runHistory(const CliOptions& options);
// Lists what each COM number leads to and the serial devices present.
int runPorts(const CliOptions& options);

} // namespace ravonel::cli

#pragma once
#include "cli/cli_options.h"

// Several adapters in one command (--device and --port given more than
// once, --port 1-4,7): one ravonelctl per adapter, run side by side, each
// with one device and its own pauses, time-outs, lock and automatic backup;
// their results gathered into one output.
namespace ravonel::cli {

// "1-4,7" into 1, 2, 3, 4, 7 (appended to ports); false with the reason for
// anything but COM numbers 1 to 9 and rising ranges of them.
bool parsePortList(const QString& text, QList<int>& ports, QString& error);

// Whether the command line names more than one adapter, or asks read for
// --output-dir: the command then runs through runOnSeveral.
bool runsOnSeveral(const CliOptions& options);

// Runs the command once per adapter (a question asked first, once, naming
// every port), then prints each adapter's lines prefixed with its device
// (read --output-dir: one file per adapter), or under --json one document
// with one entry per adapter. Exit 0 only when every adapter succeeded,
// else the highest exit code among them (one ended by a signal counts as 1); a signal is passed on to every
// adapter's process, and once they have ended (and the output is out) it
// ends this process too.
int runOnSeveral(const CliOptions& options);

// The file name read --output-dir gives an adapter's listing: the device's
// file name as its records have it (link::deviceFileName: its
// /dev/serial/by-id name, else its path without "/dev/" with "/" as "_"),
// ".txt" after it.
QString listingNameFor(const QString& device);

} // namespace ravonel::cli

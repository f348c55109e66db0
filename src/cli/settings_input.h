#pragma once
#include "cli/link_stack.h"
#include "settings/settings_file.h"

// apply and diff: a settings file that "read" printed, checked against the
// adapter it is meant for before anything is written.
namespace ravonel::cli {

struct FileAgainstAdapter {
    QString name;                     // "standard input" or the path, for messages
    settings::DeviceSettings adapter; // its identification, or every register
    settings::ApplyPlan plan;
};

// How much of the adapter is read before the file is checked against it.
enum class AdapterRead { RomVersion, Everything };

// Reads a settings file whole (name "-": standard input), at most 1 MiB,
// giving up on a pipe that stays silent for 30 s; false with the reason
// (naming it as shown) on standard error.
bool readSettingsInput(const QString& name, const QString& shown, link::Clock& clock, QByteArray& content);

// Reads FILE (the one argument, "-" for standard input) and checks what the
// file alone can tell; then opens a session on the stack's port, reads the
// adapter and checks the file against its ROM version, naming on standard
// error the registers that version lacks (refused under --strict). Returns 0
// when all is well; otherwise, after a message on standard error, 2 for a
// file that was refused and adapterFailed when the adapter could not be read.
int checkFileAgainstAdapter(const CliOptions& options, LinkStack& stack, AdapterRead read, int adapterFailed,
                            FileAgainstAdapter& input);

} // namespace ravonel::cli

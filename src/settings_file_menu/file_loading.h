#pragma once
#include "settings/settings_file.h"

namespace ravonel::settings_file_menu {

// Reads a settings file from disk and checks it with the parser of
// "ravonelctl apply": a regular file of at most 1 MiB. The problem's line
// is 0 for the file as a whole.
bool loadSettingsFile(const QString& path, settings::SettingsFile& file, settings::FileProblem& problem);

// The same, then the record the file describes for editing it with no
// adapter (settings::recordOfFile).
bool loadEditableFile(const QString& path, settings::DeviceSettings& record, settings::FileProblem& problem);

} // namespace ravonel::settings_file_menu

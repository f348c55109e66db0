#pragma once
#include "app/display_check.h"
#include "command_line/standard_options.h"
#include "link/port_map.h"
#include "shell/language.h"
#include <optional>

namespace ravonel::app {

struct AppOptions {
    link::PortMap portMap = link::PortMap::forUser();
    bool demo = false;
    QString tracePath; // --trace FILE or $RAVONEL_TRACE; empty: no trace
    std::optional<shell::Language> language; // --language ja|en; nothing: the desktop's
    QString editFile; // FILE: a settings file edited with no adapter; empty: look for the adapter
    PlatformRequest platform;                // Qt's -platform and -display, left for QApplication
};

// Parses the command line (without the program name) before QApplication
// exists, so that a wrong one is refused without a display. Qt's own
// options (-platform NAME, -geometry WxH, ...) are accepted and left for
// QApplication, which takes them from argv.
command_line::Outcome parseAppOptions(const QStringList& args, AppOptions& options, QString& error);

// Every option of ravonel-setup's own, with what --help says of it.
command_line::ProgramInterface appInterface();

// The names of the Qt options that pass through (without dashes).
QStringList qtOptionNames();

} // namespace ravonel::app

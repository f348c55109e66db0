#pragma once
#include "link/port_map.h"

namespace ravonel::app {

struct AppOptions {
    link::PortMap portMap = link::PortMap::forUser();
    bool demo = false;
    QString tracePath; // --trace FILE or $RAVONEL_TRACE; empty: no trace
};

// Takes the program's own options out of args (the program name first);
// false with a message for standard error on a bad one. Qt's own options
// are left for QApplication.
bool parseAppOptions(QStringList& args, AppOptions& options, QString& error);

extern const char* const usage;

} // namespace ravonel::app

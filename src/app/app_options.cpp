#include "app/app_options.h"
#include "link/trace_file.h"

namespace ravonel::app {

const char* const usage =
    "Usage: ravonel-setup [--com N=PATH]... [--demo] [--trace FILE]\n"
    "\n"
    "The setup utility of the Ravonel ISDN terminal adapter.\n"
    "\n"
    "Options:\n"
    "  --com N=PATH   use PATH as the device of COMN (N from 1 to 9); without\n"
    "                 it $RAVONEL_COM<N>, else the device chosen for COMN in\n"
    "                 the port choice window (remembered in\n"
    "                 ~/.config/ravonel/ravonel-setup.conf), else /dev/ttyS<N-1>\n"
    "  --demo         start an emulated adapter inside the program and connect\n"
    "                 to it; what is stored in it survives a restart\n"
    "  --trace FILE   append a trace of the serial traffic to FILE (also\n"
    "                 $RAVONEL_TRACE): attach it to a problem report\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

bool parseAppOptions(QStringList& args, AppOptions& options, QString& error)
{
    if (!link::takeComOptions(args, options.portMap, &error)
        || !link::takeTraceOption(args, options.tracePath, &error))
        return false;
    options.demo = args.removeAll(QStringLiteral("--demo")) > 0;
    return true;
}

} // namespace ravonel::app

#include "cli/commands.h"
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const usage =
    "Usage: ravonelctl [--com N=PATH]... [--port N] [--yes] COMMAND\n"
    "\n"
    "Talks to the adapter on a serial port without a display. Exactly one\n"
    "command; any other argument is refused (exit 2).\n"
    "\n"
    "Commands:\n"
    "  probe    find the adapter on the port and print one line:\n"
    "           port=N outcome=answered|unusable|no-answer baud=B deviceState=S echo=0|1 verbose=0|1\n"
    "           exit 0 when the adapter answered, 1 otherwise\n"
    "  read     probe, then read every register and print one KEY=VALUE line\n"
    "           per entry in read order, starting with romText, romVersion and\n"
    "           productName; an address register gives KEY.address= and\n"
    "           KEY.subaddress=; CR, LF and backslash in a value are written as\n"
    "           \\r, \\n and \\\\; registers the adapter's ROM version lacks are\n"
    "           left out. Exit 0 on success; 1 otherwise, with the register,\n"
    "           the query and what happened on standard error\n"
    "  update FILE\n"
    "           probe, then send the firmware image FILE to the adapter; asks\n"
    "           for confirmation when standard input is a terminal. Exit 0 when\n"
    "           the adapter reports success, 1 when the update failed, 2 when\n"
    "           FILE cannot be sent or the command line is wrong (nothing sent)\n"
    "\n"
    "Options:\n"
    "  --com N=PATH   use PATH as the device of COMN (N from 1 to 9); the\n"
    "                 default is /dev/ttyS<N-1>, or $RAVONEL_COM<N> when set;\n"
    "                 a relative PATH is taken in the current directory\n"
    "  --port N       the port to use; without it the one in COMPORT.DAT in\n"
    "                 the current directory, else 1\n"
    "  --yes          update without asking for confirmation\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

} // namespace

int main(int argc, char** argv)
{
    // --help and --version must work without any Qt application object.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ravonelctl %s\n", RAVONEL_VERSION);
            return 0;
        }
    }

    QCoreApplication app(argc, argv);
    ravonel::cli::CliOptions options;
    QString error;
    if (!ravonel::cli::parseCliOptions(app.arguments().mid(1), options, error)) {
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(error));
        return 2;
    }
    if (options.command == QLatin1String("probe"))
        return ravonel::cli::runProbe(options);
    if (options.command == QLatin1String("read"))
        return ravonel::cli::runRead(options);
    if (options.command == QLatin1String("update"))
        return ravonel::cli::runUpdate(options);
    std::fprintf(stderr, "ravonelctl: unknown command '%s'; try --help\n", qPrintable(options.command));
    return 2;
}

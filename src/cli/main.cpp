#include "cli/commands.h"
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const usage =
    "Usage: ravonelctl [--com N=PATH]... [--port N] COMMAND\n"
    "\n"
    "Talks to the adapter on a serial port without a display.\n"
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
    "           left out. Exit 0 on success; 1 with the failed step on\n"
    "           standard error otherwise\n"
    "  charges [--clear [--yes]]\n"
    "           probe, then print the charge of the last call and the\n"
    "           accumulated charge of each port (\\Y0..\\Y2, \\C00..\\C20, as\n"
    "           the adapter sent them) and their total as KEY=VALUE lines.\n"
    "           --clear first clears the accumulated charges\n"
    "  log [--clear [--yes]]\n"
    "           probe, then print the communication log as UTF-8 text.\n"
    "           --clear first clears the log\n"
    "           --clear asks on the terminal unless --yes is given\n"
    "\n"
    "Options:\n"
    "  --com N=PATH   use PATH as the device of COMN (N from 1 to 9); the\n"
    "                 default is /dev/ttyS<N-1>, or $RAVONEL_COM<N> when set\n"
    "  --port N       the port to use; without it the one in COMPORT.DAT in\n"
    "                 the current directory, else 1\n"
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
    if (options.command == QLatin1String("charges"))
        return ravonel::cli::runCharges(options);
    if (options.command == QLatin1String("log"))
        return ravonel::cli::runLog(options);
    std::fprintf(stderr, "ravonelctl: unknown command '%s'; try --help\n", qPrintable(options.command));
    return 2;
}

#include "cli/commands.h"
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const usage =
    "Usage: ravonelctl [--com N=PATH]... [--port N | --device PATH] [--trace FILE] COMMAND [ARGUMENT]\n"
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
    "  charges [--clear [--yes]]\n"
    "           probe, then print the charge of the last call and the\n"
    "           accumulated charge of each port (\\Y0..\\Y2, \\C00..\\C20, as\n"
    "           the adapter sent them) and their total as KEY=VALUE lines.\n"
    "           --clear first clears the accumulated charges\n"
    "  log [--clear [--yes]]\n"
    "           probe, then print the communication log as UTF-8 text.\n"
    "           --clear first clears the log\n"
    "           --clear asks on the terminal unless --yes is given\n"
    "  apply [--dry-run] [--strict] FILE\n"
    "           write every register of FILE (- for standard input), a file\n"
    "           that read printed, to the adapter in the order of the file and\n"
    "           print one line per register sent (\"$A1=2 ok\"). The whole file\n"
    "           is checked first; nothing is written and the exit code is 2\n"
    "           when a line is not KEY=VALUE, a key is unknown or given twice,\n"
    "           a value is one the register cannot take, or the romText line\n"
    "           names another ROM version than the adapter's. romText,\n"
    "           romVersion and productName are not written. Registers the\n"
    "           adapter's ROM version lacks are skipped with a message (refused\n"
    "           with exit 2 under --strict). When a command fails, apply stops\n"
    "           there, names the register and the command and exits 1: the\n"
    "           registers written before it STAY WRITTEN. --dry-run identifies\n"
    "           the adapter and prints the commands without sending them.\n"
    "           To apply a file across a firmware update, remove its romText\n"
    "           line. Written settings last until the adapter is switched off\n"
    "           unless stored\n"
    "  store    store the adapter's settings in its non-volatile memory (AT$S)\n"
    "  reset [--yes]\n"
    "           restore the adapter's factory settings (AT&F), identify it and\n"
    "           read it anew, as the program's restore-defaults does; asks on a\n"
    "           terminal unless --yes (without a terminal --yes is required).\n"
    "           Speed dials, i-number numbers, own addresses, the subscriber\n"
    "           line number, forwarding addresses and the log are kept\n"
    "  ports    print what each COM number leads to, one line each:\n"
    "           COM1=/dev/ttyS0 present|absent\n"
    "           then one line per serial device present: its stable path\n"
    "           (/dev/serial/by-id/... where there is one), system=PATH and\n"
    "           the quoted description, maker and serial number\n"
    "\n"
    "Options:\n"
    "  --com N=PATH   use PATH as the device of COMN (N from 1 to 9); without\n"
    "                 it $RAVONEL_COM<N>, else the path the port choice window\n"
    "                 remembered in ~/.config/ravonel/ravonel-setup.conf, else\n"
    "                 /dev/ttyS<N-1>; a relative PATH is taken in the current\n"
    "                 directory\n"
    "  --device PATH  use PATH for this run: the same as --com 1=PATH --port 1\n"
    "  --port N       the port to use; without it the one in COMPORT.DAT in\n"
    "                 the current directory, else 1\n"
    "  --yes          update, reset, charges --clear and log --clear without\n"
    "                 asking for confirmation\n"
    "  --trace FILE   append a trace of the serial traffic to FILE (also\n"
    "                 $RAVONEL_TRACE): attach it to a problem report\n"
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
    if (options.command == QLatin1String("charges"))
        return ravonel::cli::runCharges(options);
    if (options.command == QLatin1String("log"))
        return ravonel::cli::runLog(options);
    if (options.command == QLatin1String("apply"))
        return ravonel::cli::runApply(options);
    if (options.command == QLatin1String("store"))
        return ravonel::cli::runStore(options);
    if (options.command == QLatin1String("reset"))
        return ravonel::cli::runReset(options);
    if (options.command == QLatin1String("ports"))
        return ravonel::cli::runPorts(options);
    std::fprintf(stderr, "ravonelctl: unknown command '%s'; try --help\n", qPrintable(options.command));
    return 2;
}

#include "command_line/standard_descriptors.h"
#include "cli/cli_options.h"
#include "link/clean_end.h"
#include "link/signal_hold.h"
#include "link/trace_file.h"
#include <cstdio>
#include <unistd.h>
#include <QCoreApplication>

namespace {

const char* const usage =
    "Usage: ravonelctl [--com N=PATH]... [--port N | --device PATH] [--trace FILE] COMMAND [ARGUMENT]\n"
    "\n"
    "Talks to the adapter on a serial port without a display. Exactly one\n"
    "command; options may stand anywhere and -- ends them; any other argument\n"
    "is refused (exit 2). While probe, read, apply and diff work, a progress\n"
    "line shows on standard error when it is a terminal. The manual page\n"
    "ravonelctl(1) tells more.\n"
    "\n"
    "Commands:\n"
    "  probe [--json]\n"
    "           find the adapter on the port and print one line:\n"
    "           port=N outcome=answered|unusable|no-answer baud=B deviceState=S echo=0|1 verbose=0|1\n"
    "           exit 0 when the adapter answered, 1 otherwise\n"
    "  read [--json]\n"
    "           probe, then read every register and print one KEY=VALUE line\n"
    "           per entry in read order, starting with romText, romVersion and\n"
    "           productName; an address register gives KEY.address= and\n"
    "           KEY.subaddress=; CR, LF and backslash in a value are written as\n"
    "           \\r, \\n and \\\\; registers the adapter's ROM version lacks are\n"
    "           left out. Exit 0 on success; 1 otherwise, with the register,\n"
    "           the query and what happened on standard error\n"
    "  update [--yes] [--no-backup] [--progress-fd N] FILE\n"
    "           probe, read the settings into an automatic backup, then send\n"
    "           the firmware image FILE to the adapter. Exit 0\n"
    "           when the adapter reports success, 1 when the update failed, 2\n"
    "           when FILE cannot be sent, the command line is wrong or it was\n"
    "           not confirmed (nothing sent). Once AT&#Q6 is sent, Ctrl-C,\n"
    "           SIGTERM, SIGHUP and SIGQUIT wait for the transfer's end\n"
    "  charges [--clear [--yes]] [--json]\n"
    "           probe, then print the charge of the last call and the total\n"
    "           to date of each port (\\Y0..\\Y2, \\C00..\\C20, as the adapter\n"
    "           sent them) and the sum of the totals as KEY=VALUE lines.\n"
    "           --clear first clears the totals to date\n"
    "  log [--clear [--yes]] [--json]\n"
    "           probe, then print the communication log as UTF-8 text.\n"
    "           --clear first clears the log\n"
    "  apply [--dry-run] [--strict] [--changed] FILE\n"
    "           write every register of FILE (- for standard input), a file\n"
    "           that read printed, to the adapter in the order of the file and\n"
    "           print one line per register sent (\"$A1=2 ok\"). The whole file\n"
    "           is checked first; nothing is written and the exit code is 2\n"
    "           when it is over 1 MiB or holds no register line, a line is not\n"
    "           KEY=VALUE, a key is unknown or given twice,\n"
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
    "           unless stored. --changed reads the adapter first and writes\n"
    "           only the registers whose value differs, saying how many were\n"
    "           left unchanged. A signal stops it once the command in flight\n"
    "           is answered; it then ends by that signal\n"
    "  diff [--strict] [--json] FILE\n"
    "           read the adapter and print one line per register whose value\n"
    "           differs from FILE (\"$A1 file=2 adapter=1\"); FILE is checked\n"
    "           as apply checks it. Exit 0 when equal, 1 when they differ, 2\n"
    "           for a bad file or command line or an adapter that could not\n"
    "           be read\n"
    "  store    store the adapter's settings in its non-volatile memory (AT$S)\n"
    "  reset [--yes] [--no-backup]\n"
    "           read the settings into an automatic backup, then\n"
    "           restore the adapter's factory settings (AT&F), identify it and\n"
    "           read it anew, as the program's Restore Factory Settings does.\n"
    "           Speed dials, i-Number phone numbers, own numbers and\n"
    "           subaddresses, the subscriber number, call forwarding numbers\n"
    "           and subaddresses and the communication log are kept\n"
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
    "  -y, --yes      update, reset, charges --clear and log --clear change\n"
    "                 the adapter for good: on a terminal they ask first\n"
    "                 ([y/N]; no exits 2); --yes goes ahead without asking;\n"
    "                 without a terminal and without --yes they refuse with\n"
    "                 exit 2 and send nothing\n"
    "  --no-backup    reset and update: write no automatic backup (else one in\n"
    "                 $XDG_STATE_HOME/ravonel/backups, ~/.local/state/... when\n"
    "                 unset; the newest 20 are kept)\n"
    "  --progress-fd N\n"
    "                 update: also write machine-readable progress lines\n"
    "                 (stage=, block percent=, result=) to descriptor N,\n"
    "                 never waiting for their reader\n"
    "  --json         probe, read, charges, log and diff print one JSON\n"
    "                 document instead (keys as in the KEY=VALUE lines)\n"
    "  --trace FILE   append a trace of the serial traffic to FILE (also\n"
    "                 $RAVONEL_TRACE): attach it to a problem report. A FILE\n"
    "                 that cannot be opened is refused (exit 2, nothing sent)\n"
    "  -h, --help     show this text\n"
    "  -V, --version  show the version\n";

} // namespace

int main(int argc, char** argv)
{
    // Before anything opens a file: the port must never become descriptor 1.
    ravonel::command_line::openClosedStandardDescriptors();
    // A closed standard output or trace reader never ends a transfer half-way.
    ravonel::link::ignoreWriteFailureSignals();
    // SIGTERM, SIGHUP and SIGINT close the port and its lock before they end it.
    ravonel::link::installCleanEnd();
    // The command line is checked before any Qt application object exists.
    ravonel::cli::CliOptions options;
    QString error;
    const auto outcome = ravonel::cli::parseCliOptions(ravonel::command_line::argumentsOf(argc, argv), options, error);
    if (outcome != ravonel::command_line::Outcome::Run)
        return ravonel::command_line::finish(QStringLiteral("ravonelctl"), outcome, QString::fromUtf8(usage), error);
    // A trace that cannot be opened is a mistake on the command line: said
    // before anything reaches the adapter.
    // Its warning never waits: standard error may be the reader that stalled.
    ravonel::link::TraceFile trace([](const QString& warning) {
        ravonel::link::NonBlockingOutput(STDERR_FILENO).write("ravonelctl: " + warning.toLocal8Bit() + '\n');
    });
    if (!options.tracePath.isEmpty()) {
        if (!trace.open(options.tracePath, "ravonelctl " RAVONEL_VERSION, &error)) {
            std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(error));
            return ravonel::command_line::usageExitCode;
        }
        options.traceSink = trace.sink();
    }

    QCoreApplication app(argc, argv);
    return ravonel::cli::runCommand(options);
}

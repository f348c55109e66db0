// ravonelctl reset: the adapter back to its factory settings, as the
// program's "restore defaults" does it.
#include "cli/commands.h"
#include "cli/link_stack.h"
#include "cli/reset_messages.h"
#include "settings/factory_reset.h"
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

namespace {
const char* const question =
    "Reset the adapter to its factory settings?\n"
    "(Kept: speed dials, i-number telephone numbers, own addresses and\n"
    "subaddresses, the subscriber line number, the forwarding addresses and\n"
    "subaddresses, and the communication log.)\n"
    "Type yes to reset: ";

bool confirmedOnTerminal()
{
    std::fputs(question, stderr);
    std::fflush(stderr);
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    const QByteArray text = QByteArray(answer).trimmed().toLower();
    return text == "yes" || text == "y";
}
} // namespace

int runReset(const CliOptions& options)
{
    if (!options.assumeYes) {
        if (!::isatty(STDIN_FILENO)) {
            std::fprintf(stderr, "ravonelctl: reset asks for confirmation on a terminal; give --yes to reset "
                                 "without asking\n");
            return 2;
        }
        if (!confirmedOnTerminal()) {
            std::fprintf(stderr, "ravonelctl: not reset\n");
            return 2;
        }
    }

    LinkStack stack(options);
    if (!stack.openSession())
        return 1;
    settings::DeviceSettings deviceSettings;
    ResetFailure failure;
    failure.result =
        settings::RestoreFactorySettings(stack.connection, stack.exchange, deviceSettings, &failure.read);
    if (failure.result != settings::FactoryResetResult::Done) {
        failure.resetExchange = stack.exchange.lastFailure();
        failure.lineHungUp = !stack.serial.isOpen();
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(resetFailureMessage(failure)));
        return 1;
    }
    std::printf("the adapter is back at its factory settings (%s); they are not stored until "
                "\"ravonelctl store\"\n", deviceSettings.romText.toLatin1().constData());
    std::fflush(stdout);
    return 0;
}

} // namespace ravonel::cli

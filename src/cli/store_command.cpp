// ravonelctl store: "AT$S", the settings into the adapter's non-volatile memory.
#include "cli/commands.h"
#include "cli/link_stack.h"
#include "link/commands.h"
#include <cstdio>

namespace ravonel::cli {

int runStore(const CliOptions& options)
{
    LinkStack stack(options);
    // Returns 1 without a message of its own; the store command is sent only once the session is
    // open.
    if (!stack.openSession())
        return 1;
    // The text is kept in a variable so that the failure message names the very command that was
    // sent.
    const QString command = link::cmd::storeSettings();
    if (!stack.exchange.sendCommand(command)) {
        std::fprintf(stderr, "ravonelctl: storing the settings failed (%s): the adapter did not answer with "
                             "success\n", qPrintable(command));
        return 1;
    }
    std::printf("the settings are stored in the adapter's non-volatile memory\n");
    std::fflush(stdout);
    return 0;
}

} // namespace ravonel::cli

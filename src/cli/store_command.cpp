// ravonelctl store: "AT$S", the settings into the adapter's non-volatile memory.
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/link_stack.h"
#include "link/exchange_failure.h"
#include "link/commands.h"
#include <cstdio>

namespace ravonel::cli {

int runStore(const CliOptions& options)
{
    LinkStack stack(options);
    // Set before the port is opened, so that both failure returns leave "stored": false in the
    // document; it turns true after the adapter has accepted the command.
    commandResult().insert(QStringLiteral("stored"), false);
    if (!stack.openSession())
        return 1;
    const QString command = link::cmd::storeSettings();
    if (!stack.exchange.sendCommand(command)) {
        // The message carries the command and the exchange's own reason, as lastFailure()
        // describes the exchange that has just failed.
        sayError(QStringLiteral("storing the settings failed (%1): %2")
                     .arg(command, link::describeExchangeFailure(stack.exchange.lastFailure())));
        return 1;
    }
    commandResult().insert(QStringLiteral("stored"), true);
    if (!options.json) {
        std::printf("the settings are stored in the adapter's non-volatile memory\n");
        std::fflush(stdout);
    }
    return 0;
}

} // namespace ravonel::cli

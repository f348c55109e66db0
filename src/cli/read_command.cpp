#include "cli/standard_output.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/link_stack.h"
#include "cli/read_messages.h"
#include "settings/session.h"
#include "settings/settings_listing.h"
#include <cstdio>

namespace ravonel::cli {

int runRead(const CliOptions& options)
{
    LinkStack stack(options);
    stack.choosePort();
    const int port = stack.connection.comPortNumber;
    settings::DeviceSettings deviceSettings;
    settings::ReadFailure failure;
    const settings::SessionOutcome outcome = settings::startSession(
        stack.connection, deviceSettings, &failure, stack.progress.stepHook(QStringLiteral("reading")));
    stack.progress.clear();
    switch (outcome) {
    case settings::SessionOutcome::Ready:
        break;
    case settings::SessionOutcome::PortUnusable:
        stack.reportUnusable();
        return 1;
    case settings::SessionOutcome::NoAnswer:
        std::fprintf(stderr, "ravonelctl: %s\n",
                     qPrintable(noAnswerMessage(port, stack.serial.lastPath(), stack.device.lastError())));
        stack.reportNoAnswerFindings();
        return 1;
    case settings::SessionOutcome::UpdateUnfinished:
        std::fprintf(stderr, "ravonelctl: the adapter on COM%d reports an unfinished firmware update; "
                             "its settings cannot be read\n", port);
        return 1;
    case settings::SessionOutcome::TimeoutsRefused:
        std::fprintf(stderr, "ravonelctl: COM%d refused the write time-out\n", port);
        return 1;
    case settings::SessionOutcome::ReadFailed:
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(readFailureMessage(failure)));
        stack.reportLineFindings();
        return 1;
    }
    if (options.json)
        return writeJson(jsonOfSettings(deviceSettings)) ? 0 : 1;
    return writeOut(settings::settingsFileBytes(deviceSettings)) ? 0 : 1;
}

} // namespace ravonel::cli

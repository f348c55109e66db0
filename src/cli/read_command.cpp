/*
 * Opens a session that reads the adapter and prints its settings as a listing or, under --json, as
 * a JSON document; a session that does not get ready and output that cannot be written both end in
 * exit code 1.
 */
#include "cli/standard_output.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/link_stack.h"
#include "settings/session.h"
#include "settings/settings_listing.h"
#include <cstdio>

namespace ravonel::cli {

int runRead(const CliOptions& options)
{
    LinkStack stack(options);
    stack.choosePort();
    settings::DeviceSettings deviceSettings;
    settings::ReadFailure failure;
    // Only Ready makes deviceSettings fit to print; after any other outcome, failure goes into the
    // message instead.
    const settings::SessionOutcome outcome = settings::startSession(
        stack.session, deviceSettings, &failure, stack.progress.stepHook(QStringLiteral("reading")));
    stack.progress.clear();
    if (outcome != settings::SessionOutcome::Ready) {
        stack.reportOpenFailure(outcome, failure);
        return 1;
    }
    if (options.json)
        return writeJson(jsonOfSettings(deviceSettings)) ? 0 : 1;
    return writeOut(settings::settingsFileBytes(deviceSettings)) ? 0 : 1;
}

} // namespace ravonel::cli

#include "cli/commands.h"
#include "cli/link_stack.h"
#include "cli/read_messages.h"
#include "settings/read_settings.h"
#include "settings/settings_listing.h"
#include <cstdio>

namespace ravonel::cli {

namespace {
// The write time-out of the running program once the adapter has answered.
constexpr int readWriteMultiplierMs = 0;
constexpr int readWriteConstantMs = 10000;
} // namespace

int runRead(const CliOptions& options)
{
    LinkStack stack(options);
    const link::ProbeOutcome outcome = stack.probe();
    if (outcome == link::ProbeOutcome::NoAnswer)
        std::fprintf(stderr, "ravonelctl: %s\n",
                     qPrintable(noAnswerMessage(stack.connection.comPortNumber, stack.serial.lastPath(),
                                                 stack.device.lastError())));
    if (outcome != link::ProbeOutcome::Answered)
        return 1;
    if (stack.connection.deviceState == link::UpdateUnfinished) {
        std::fprintf(stderr, "ravonelctl: the adapter on COM%d reports an unfinished firmware update; "
                             "its settings cannot be read\n", stack.connection.comPortNumber);
        return 1;
    }
    if (!stack.serial.SetTimeouts(readWriteMultiplierMs, readWriteConstantMs)) {
        std::fprintf(stderr, "ravonelctl: COM%d refused the write time-out\n", stack.connection.comPortNumber);
        return 1;
    }

    settings::DeviceSettings deviceSettings;
    settings::ReadFailure failure;
    if (!settings::ReadAllSettings(stack.exchange, deviceSettings, &failure)) {
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(readFailureMessage(failure)));
        return 1;
    }
    // Values go out byte for byte as the adapter sent them.
    for (const QString& line : settings::listSettings(deviceSettings)) {
        const QByteArray bytes = line.toLatin1() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ravonelctl: the settings could not be written to standard output\n");
        return 1;
    }
    return 0;
}

} // namespace ravonel::cli

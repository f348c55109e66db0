#include "cli/adapter_session.h"
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

namespace {
// The write time-out of the running program once the adapter has answered.
constexpr int connectedWriteMultiplierMs = 0;
constexpr int connectedWriteConstantMs = 10000;
} // namespace

bool connectForCommands(LinkStack& stack, const char* what)
{
    const link::ProbeOutcome outcome = stack.probe();
    const int port = stack.connection.comPortNumber;
    if (outcome == link::ProbeOutcome::NoAnswer)
        std::fprintf(stderr, "ravonelctl: no adapter answered on COM%d\n", port);
    if (outcome != link::ProbeOutcome::Answered)
        return false;
    if (stack.connection.deviceState == link::UpdateUnfinished) {
        std::fprintf(stderr, "ravonelctl: the adapter on COM%d reports an unfinished firmware update; %s\n", port,
                     what);
        return false;
    }
    if (!stack.serial.SetTimeouts(connectedWriteMultiplierMs, connectedWriteConstantMs)) {
        std::fprintf(stderr, "ravonelctl: COM%d refused the write time-out\n", port);
        return false;
    }
    return true;
}

bool confirmClearing(const CliOptions& options, const QString& question)
{
    if (options.assumeYes)
        return true;
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "ravonelctl: --clear asks first on a terminal; give --yes to clear without asking\n");
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", question.toUtf8().constData());
    std::fflush(stderr);
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}

bool writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ravonelctl: standard output could not be written\n");
        return false;
    }
    return true;
}

} // namespace ravonel::cli

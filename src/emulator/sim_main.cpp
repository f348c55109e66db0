// ravonel-sim: the emulated adapter as a program of its own.
#include "command_line/standard_descriptors.h"
#include "emulator/emulated_adapter.h"
#include "emulator/sim_options.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <ctime>

using ravonel::emulator::EmulatedAdapter;
using ravonel::emulator::SimArguments;

namespace {

// How often the program looks whether the adapter has hung up.
constexpr long kCheckIntervalNs = 200'000'000;

} // namespace

int main(int argc, char* argv[])
{
    ravonel::command_line::openClosedStandardDescriptors();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ravonel-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RAVONEL_VERSION));

    const SimArguments arguments = ravonel::emulator::parseSimArguments(QCoreApplication::arguments());
    if (arguments.outcome != SimArguments::Outcome::Run)
        return ravonel::command_line::finish(QStringLiteral("ravonel-sim"), arguments.outcome, arguments.text,
                                             arguments.text);

    // The signals are taken by sigtimedwait below; every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    EmulatedAdapter adapter(arguments.config);
    if (!adapter.start()) {
        std::fprintf(stderr, "ravonel-sim: %s\n", qPrintable(adapter.errorString()));
        return 1;
    }
    std::printf("%s\n", qPrintable(adapter.slavePath()));
    std::fflush(stdout);

    const timespec interval{0, kCheckIntervalNs};
    while (adapter.isServing()) {
        if (sigtimedwait(&stopSignals, nullptr, &interval) > 0)
            break;
    }
    adapter.stop();
    return 0;
}

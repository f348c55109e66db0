// The whole start-up connection against the emulated adapter answering at
// once: probe (handshake at the first speed) and reading all 107 registers
// of a 1.60 adapter. Prints wall time over the protocol floor (the
// handshake's silence window as measured plus 107 pauses of 50 ms), the
// program's CPU time over wall time, and the peak resident memory.
#include "bench_util.h"
#include "emulator/emulated_adapter.h"
#include "link/connection.h"
#include "timed_device.h"
#include "settings/read_settings.h"
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

using namespace ravonel;
using Clock = std::chrono::steady_clock;
using bench::TimedDevice;

namespace {
// Serves both the floor in main and the check of the adapter's command count, so a change in the
// number of registers read must be made here.
constexpr int queriesAt160 = 107;
constexpr double writePauseSeconds = 0.050;
constexpr int runs = 3;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A run whose adapter did not start returns these defaults, with ok false.
struct Figures {
    bool ok = false;
    double wall = 0;
    double silence = 0;
    double cpu = 0;
};

Figures connectAndRead()
{
    Figures figures;
    emulator::EmulatedAdapter adapter; // ROM 1.60, echo, word codes, no pacing
    if (!adapter.start()) {
        std::fprintf(stderr, "read_bench: %s\n", qPrintable(adapter.errorString()));
        return figures;
    }
    // Each object below builds on earlier ones, and the reverse order of destruction takes down
    // the users first and the adapter last.
    TimedDevice device;
    link::SystemClock clock;
    link::NoEventPump pump;
    link::SerialLink serial(device, clock, pump);
    serial.portMap().setPath(1, adapter.slavePath());
    link::AtExchange exchange(serial);
    link::Connection connection(exchange);
    connection.choosePort(1);
    settings::DeviceSettings deviceSettings;
    settings::ReadFailure failure;

    // Only the calling thread is counted, which leaves out the emulated adapter's work on its own
    // thread.
    const double cpuStart = bench::threadCpuSeconds();
    const Clock::time_point start = Clock::now();
    const bool answered = connection.probeAdapter() == link::ProbeOutcome::Answered;
    const Clock::time_point probed = Clock::now();
    // Time from the adapter's last byte to the end of the probe. It goes into the floor as
    // measured, so that this wait is not charged to the program.
    figures.silence = seconds(probed - device.lastByte);
    // The chain stops at the first failure: without an answered probe no register is queried.
    figures.ok = answered && serial.setTimeouts(0, 10000)
        && settings::readAllSettings(exchange, deviceSettings, &failure);
    const Clock::time_point end = Clock::now();
    figures.cpu = bench::threadCpuSeconds() - cpuStart;
    figures.wall = seconds(end - start);
    // The expected count is 108: the probe's one command and 107 queries. A different count is
    // only reported and leaves ok as it is.
    if (!figures.ok)
        std::fprintf(stderr, "read_bench: %s\n",
                     answered ? qPrintable(settings::describeReadFailure(failure)) : "no answer to the probe");
    else if (adapter.commandsHandled() != queriesAt160 + 1)
        std::fprintf(stderr, "read_bench: %d commands instead of %d\n", adapter.commandsHandled(), queriesAt160 + 1);
    return figures;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("read_bench: probe and readAllSettings (%d queries) against the emulated adapter\n", queriesAt160);
    std::printf("%-4s %9s %10s %9s %11s %9s\n", "run", "wall s", "silence s", "floor s", "wall/floor", "cpu/wall");
    bool allOk = true;
    double worstRatio = 0;
    double worstCpu = 0;
    for (int run = 1; run <= runs; ++run) {
        const Figures f = connectAndRead();
        allOk = allOk && f.ok;
        // With a silence of 1.0 s the floor is 1.0 + 107 x 0.050 = 6.35 s, and a wall time of 6.45
        // s gives a ratio of 1.0157.
        const double floor = f.silence + queriesAt160 * writePauseSeconds;
        const double ratio = f.wall / floor;
        const double cpuShare = f.cpu / f.wall;
        worstRatio = std::max(worstRatio, ratio);
        worstCpu = std::max(worstCpu, cpuShare);
        std::printf("%-4d %9.3f %10.3f %9.3f %11.4f %9.4f\n", run, f.wall, f.silence, floor, ratio, cpuShare);
    }
    // The peak covers the whole process over all runs so far. Linux gives ru_maxrss in KiB, hence
    // the division by 1024 for MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("worst wall/floor %.4f (target <= 1.03), worst cpu/wall %.4f (target <= 0.02)\n", worstRatio, worstCpu);
    std::printf("peak RSS %.1f MiB (emulated adapter included)\n", usage.ru_maxrss / 1024.0);
    // The targets are printed for the reader alone; a ratio above them does not change the exit
    // code.
    return allOk ? 0 : 1;
}

// Restoring a backup that differs from the 1.60 adapter in 3 registers:
// the full apply (identify, then write all 107 registers) against apply
// --changed (read all 107 registers, then write the 3 that differ), each
// from the probe on, against the emulated adapter answering at once. Prints
// wall time over the protocol floor (the handshake's silence window as
// measured plus one pause of 50 ms per command after the probe; commands
// are counted as the adapter received them).
#include "bench_util.h"
#include "emulator/emulated_adapter.h"
#include "link/connection.h"
#include "settings/read_settings.h"
#include "settings/register_writer.h"
#include "settings/settings_file.h"
#include "settings/settings_listing.h"
#include "timed_device.h"
#include <QCoreApplication>
#include <chrono>
#include <cstdio>

using namespace ravonel;
using bench::Clock;
using bench::TimedDevice;

namespace {
constexpr double writePauseSeconds = 0.050;
constexpr int runs = 3;

enum class Mode { Full, Changed };

struct Figures {
    bool ok = false;
    double wall = 0;
    double floor = 0;
    int commands = 0; // after the probe's handshake
    int written = 0;
};

// The program's serial stack on a fresh emulated adapter.
struct Rig {
    Rig() : serial(device, clock, pump)
    {
        ready = adapter.start();
        serial.portMap().setPath(1, adapter.slavePath());
        connection.choosePort(1);
    }

    bool probe()
    {
        return ready && connection.probeAdapter() == link::ProbeOutcome::Answered && serial.setTimeouts(0, 10000);
    }

    emulator::EmulatedAdapter adapter; // ROM 1.60, echo, word codes, no pacing
    TimedDevice device;
    link::SystemClock clock;
    link::NoEventPump pump;
    link::SerialLink serial;
    link::AtExchange exchange{serial};
    link::Connection connection{exchange};
    bool ready = false;
};

// The adapter's own listing with three registers changed, as a backup
// made before they were changed would hold them.
QByteArray backupDifferingInThree()
{
    Rig rig;
    settings::DeviceSettings current;
    if (!rig.probe() || !settings::readAllSettings(rig.exchange, current))
        return {};
    QByteArray file;
    for (QString line : settings::listSettings(current)) {
        if (line.startsWith(QLatin1String("$A1=")))
            line = QStringLiteral("$A1=2");
        else if (line.startsWith(QLatin1String("$D8=")))
            line = QStringLiteral("$D8=9");
        else if (line.startsWith(QLatin1String("&Z207.address=")))
            line = QStringLiteral("&Z207.address=0698765432");
        file += line.toLatin1() + '\n';
    }
    return file;
}

Figures apply(const settings::SettingsFile& file, Mode mode)
{
    Figures figures;
    Rig rig;
    const Clock::time_point start = Clock::now();
    if (!rig.probe())
        return figures;
    // The handshake ends with a silence window after the adapter's last byte.
    const double silence = std::chrono::duration<double>(Clock::now() - rig.device.lastByte).count();
    const qsizetype probeCommands = rig.adapter.commandLines().size();

    settings::DeviceSettings adapterSettings;
    const bool identified = mode == Mode::Full ? settings::readRomVersion(rig.exchange, adapterSettings)
                                               : settings::readAllSettings(rig.exchange, adapterSettings);
    settings::ApplyPlan plan;
    settings::FileProblem problem;
    if (!identified || !settings::planApply(file, adapterSettings.romText, settings::LackingRegisters::Skip, plan,
                                            problem))
        return figures;
    const QList<settings::FileEntry> toWrite =
        mode == Mode::Full ? plan.writes : settings::differingEntries(plan.writes, adapterSettings);
    std::vector<settings::WriteStep> steps;
    for (const settings::FileEntry& entry : toWrite)
        steps.push_back({entry.key, [value = entry.value] { return std::optional(value); }});
    figures.ok = settings::RunWriteSteps(rig.exchange, adapterSettings, steps);
    const Clock::time_point end = Clock::now();

    figures.wall = std::chrono::duration<double>(end - start).count();
    figures.commands = static_cast<int>(rig.adapter.commandLines().size() - probeCommands);
    figures.written = static_cast<int>(toWrite.size());
    figures.floor = silence + figures.commands * writePauseSeconds;
    return figures;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    settings::SettingsFile file;
    settings::FileProblem problem;
    if (!settings::readSettingsFile(backupDifferingInThree(), file, problem)) {
        std::fprintf(stderr, "apply_bench: no backup of the emulated adapter: %s\n", qPrintable(problem.message));
        return 1;
    }
    std::printf("apply_bench: a backup of %lld registers differing in 3, applied to the emulated adapter\n",
                static_cast<long long>(file.entries.size()));
    std::printf("%-8s %-4s %9s %9s %8s %9s %11s\n", "mode", "run", "commands", "written", "wall s", "floor s",
                "wall/floor");
    bool allOk = true;
    for (const Mode mode : {Mode::Full, Mode::Changed}) {
        for (int run = 1; run <= runs; ++run) {
            const Figures f = apply(file, mode);
            allOk = allOk && f.ok;
            std::printf("%-8s %-4d %9d %9d %8.3f %9.3f %11.4f\n", mode == Mode::Full ? "full" : "changed", run,
                        f.commands, f.written, f.wall, f.floor, f.ok ? f.wall / f.floor : 0.0);
        }
    }
    return allOk ? 0 : 1;
}

// Start-up of the desktop program against the emulated adapter answering at
// once: from the start of this process to the main menu shown, over the
// protocol floor (the handshake's silence window as measured plus 107 pauses
// of 50 ms), and the user-interface thread's CPU time over that wall time.
#include "emulator/emulated_adapter.h"
#include "app/windows.h"
#include "shell/main_menu.h"
#include "shell/window_entry.h"
#include "timed_device.h"
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace ravonel;

namespace {
constexpr int queriesAt160 = 107;

// Seconds since this process started, from the kernel's own record.
double secondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field; // field 22: start time in clock ticks after boot
    const double started = std::stod(field) / sysconf(_SC_CLK_TCK);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - started;
}

double threadCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Processes events like the program's own pump, and notes the silence that
// ended the handshake: the first pump after a reply is the one before the
// first query of the settings.
class SilenceNotingPump final : public link::EventPump {
public:
    explicit SilenceNotingPump(bench::TimedDevice& d) : device(d) {}
    void processPendingEvents() override
    {
        if (silence < 0 && device.lastByte != bench::Clock::time_point{})
            silence = std::chrono::duration<double>(bench::Clock::now() - device.lastByte).count();
        inner.processPendingEvents();
    }
    bench::TimedDevice& device;
    link::QtEventPump inner;
    double silence = -1;
};

class CountingBoxes final : public shell::MessageBoxes {
public:
    shell::MessageAnswer show(QWidget*, const QString&, const QString& text, shell::MessageStyle) override
    {
        std::fprintf(stderr, "startup_bench: unexpected message: %s\n", qPrintable(text));
        ++count;
        return shell::MessageAnswer::Cancel;
    }
    int count = 0;
};

class NoHelp final : public shell::HelpViewer {
public:
    void showTopic(QWidget*, shell::HelpTopic) override {}
    void quit() override {}
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    emulator::EmulatedAdapter adapter;
    if (!adapter.start()) {
        std::fprintf(stderr, "startup_bench: %s\n", qPrintable(adapter.errorString()));
        return 1;
    }
    bench::TimedDevice device;
    link::SystemClock clock;
    SilenceNotingPump pump(device);
    CountingBoxes boxes;
    NoHelp help;
    link::PortMap map;
    map.setPath(1, adapter.slavePath());
    shell::AppContext context(device, clock, pump, map, boxes, help);
    context.connection.portChoiceDir = QDir::tempPath();
    context.windows = app::windows();
    const std::unique_ptr<shell::MainMenu> menu = shell::buildWindowAs<shell::MainMenu>(context, QStringLiteral("Main"), nullptr);

    const bool shown = menu->connectToDevice();
    QApplication::processEvents();
    const double wall = secondsSinceProcessStart();
    const double cpu = threadCpuSeconds();
    const double floor = pump.silence + queriesAt160 * 0.050;
    std::printf("startup_bench: process start to the main menu shown, %d queries against the emulated adapter\n",
                queriesAt160);
    std::printf("wall %.3f s, handshake silence %.3f s, floor %.3f s, wall/floor %.4f (target <= 1.05), "
                "cpu/wall %.4f (target <= 0.05)\n",
                wall, pump.silence, floor, wall / floor, cpu / wall);
    std::printf("peak RSS %.1f MiB (emulated adapter included)\n", [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024.0;
    }());
    return shown && menu->isVisible() && boxes.count == 0 && adapter.commandsHandled() == queriesAt160 + 1 ? 0 : 1;
}

// One "ravonelctl apply --changed" of one file on 1, 4 and 8 emulated
// adapters at once, each pacing its replies at the line speed: the wall
// time against one adapter's (side by side, N adapters should take about as
// long as one) and the CPU time of ravonelctl and the processes it starts,
// per adapter and second of wall time. The file differs from each adapter
// in 3 registers.
#include "bench_util.h"
#include "emulator/emulated_adapter.h"
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using namespace ravonel;

namespace {
constexpr int runs = 3;

// The kernel adds a child's time here only once the child has ended and been waited for, so a
// difference of two readings covers a run only if the second follows waitForFinished. The emulated
// adapters run in this process and stay out of the figure.
double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

using Adapters = std::vector<std::unique_ptr<emulator::EmulatedAdapter>>;

// Stops at the first adapter that fails to start; those already started stay in the vector and end
// with it.
bool startAdapters(Adapters& adapters, int count)
{
    for (int i = 0; i < count; ++i) {
        emulator::Config config;
        config.pace = true;
        adapters.push_back(std::make_unique<emulator::EmulatedAdapter>(config));
        if (!adapters.back()->start())
            return false;
    }
    return true;
}

// Two adapters give four arguments, a "--device" and a path for each, which the callers put before
// the subcommand.
QStringList devices(const Adapters& adapters)
{
    QStringList args;
    for (const auto& adapter : adapters)
        args << QStringLiteral("--device") << adapter->slavePath();
    return args;
}

// The adapter's listing with three registers changed.
QByteArray fileDifferingInThree()
{
    // An adapter for this listing alone, configured like those in applyOn, so that the changed
    // listing differs from each of them in the same registers.
    Adapters one;
    if (!startAdapters(one, 1))
        return {};
    QProcess read;
    read.start(QStringLiteral(RAVONELCTL_PATH), devices(one) << QStringLiteral("read"));
    // An empty result stands for failure, and main then stops before any run.
    if (!read.waitForFinished(120000) || read.exitCode() != 0)
        return {};
    QByteArray file;
    // The prefixes include the equals sign, so "$A1=" cannot match a longer key such as "$A10=".
    for (QByteArray line : read.readAllStandardOutput().split('\n')) {
        if (line.startsWith("$A1="))
            line = "$A1=2";
        else if (line.startsWith("$D8="))
            line = "$D8=9";
        else if (line.startsWith("&Z207.address="))
            line = "&Z207.address=0698765432";
        // Output that ends in a newline splits into a last empty piece, which would add a blank
        // line to the file.
        if (!line.isEmpty())
            file += line + '\n';
    }
    return file;
}

// Here cpu is the sum over all adapters of the run; main divides it by their number.
struct Figures {
    bool ok = false;
    double wall = 0;
    double cpu = 0;
};

// Each run needs fresh adapters: after one apply the registers already match the file, and
// --changed would find nothing left to write.
Figures applyOn(int count, const QString& path)
{
    Figures figures;
    Adapters adapters;
    if (!startAdapters(adapters, count))
        return figures;
    QProcess apply;
    apply.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpuBefore = childCpuSeconds();
    const double start = bench::wallSeconds();
    apply.start(QStringLiteral(RAVONELCTL_PATH), devices(adapters) << QStringLiteral("apply")
                                                                   << QStringLiteral("--changed") << path);
    // The exit code has meaning only after a normal exit, so the exit status is tested before it.
    figures.ok = apply.waitForFinished(300000) && apply.exitStatus() == QProcess::NormalExit && apply.exitCode() == 0;
    figures.wall = bench::wallSeconds() - start;
    figures.cpu = childCpuSeconds() - cpuBefore;
    return figures;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Removes the directory and the file in it when main returns, after the last run has read it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("office.txt"));
    QFile file(path);
    const QByteArray content = fileDifferingInThree();
    if (content.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        std::fprintf(stderr, "several_bench: no listing of the emulated adapter\n");
        return 1;
    }
    // Closing flushes what QFile still buffers, so that ravonelctl reads the whole file.
    file.close();
    std::printf("several_bench: apply --changed of one file (3 registers differ) on N paced emulated adapters\n");
    std::printf("%-9s %-4s %8s %12s %12s %22s\n", "adapters", "run", "wall s", "wall/wall(1)", "cpu s",
                "cpu per adapter per s");
    bool allOk = true;
    double single = 0;
    for (const int count : {1, 4, 8}) {
        for (int run = 1; run <= runs; ++run) {
            const Figures f = applyOn(count, path);
            allOk = allOk && f.ok;
            // The first run on one adapter is the base for all ratios, so 1 must stay first in the
            // list of counts. With a base of 8.0 s, four adapters taking 8.4 s print 1.050.
            if (count == 1 && run == 1)
                single = f.wall;
            // For example, 0.32 s of CPU time for 4 adapters over 8 s gives 0.32 / 4 / 8 = 0.0100.
            std::printf("%-9d %-4d %8.3f %12.3f %12.3f %22.4f%s\n", count, run, f.wall, f.wall / single, f.cpu,
                        f.cpu / count / f.wall, f.ok ? "" : "  FAILED");
        }
    }
    return allOk ? 0 : 1;
}

// A firmware transfer of a 256 KiB image at 230400 bit/s against the
// emulated adapter pacing its replies at the line speed, measured twice:
//
// 1. as the program sees a pseudo-terminal, whose kernel queue always reads
//    empty, so that the bytes overlap the pauses;
// 2. with the output queue drained: the adapter reads at the line speed and
//    a block counts as written once the adapter has read it, as on a serial
//    line, so that the line time adds to the pauses.
//
// 3. as the desktop program runs it: "ravonelctl update --progress-fd N" in
//    a process of its own (TransferProcess), timed by the progress lines it
//    sends, its CPU time taken from the kernel once it has ended.
//
// Prints wall time over the protocol's floor (the 15 s quiet time, 512
// pauses of 50 ms and the bytes at the line speed), the transfer's CPU time
// over wall time, and the peak resident memory against the image size.
#include "bench_util.h"
#include "drained_device.h"
#include "emulator/emulated_adapter.h"
#include "link/adapter_session.h"
#include "link/qt_serial_device.h"
#include "update/firmware_transfer.h"
#include "update/transfer_process.h"
#include <QFile>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <cstdio>
#include <memory>

using namespace ravonel;

namespace {
constexpr int imageBytes = 256 * 1024;
constexpr int rate = 230400;
constexpr double quietSeconds = 15.0;
constexpr double pauseSeconds = 0.050;

// Notes when the answer ended and when the last block had gone, so that
// the adapter's own waits can be told apart from the program's.
struct Marks final : update::TransferObserver {
    void stageReached(update::TransferStage stage) override
    {
        if (stage == update::TransferStage::QuietTime)
            quietStart = bench::wallSeconds();
        if (stage == update::TransferStage::Sending)
            sendingStart = bench::wallSeconds();
        if (stage == update::TransferStage::AwaitingResult)
            lastBlock = bench::wallSeconds();
    }
    double quietStart = 0;
    double sendingStart = 0;
    double lastBlock = 0;
};

// One transfer; false when it failed.
bool measure(bool drained)
{
    emulator::Config config;
    config.pace = true;
    config.paceReading = drained;
    config.downloadGapMs = 500;
    emulator::EmulatedAdapter adapter(config);
    if (!adapter.start()) {
        std::fprintf(stderr, "update_bench: %s\n", qPrintable(adapter.errorString()));
        return false;
    }
    std::unique_ptr<link::PortDevice> device;
    if (drained)
        device = std::make_unique<bench::DrainedDevice>(adapter);
    else
        device = std::make_unique<link::QtSerialDevice>();
    link::SystemClock clock;
    link::NoEventPump pump;
    link::PortMap map;
    map.setPath(1, adapter.slavePath());
    link::AdapterSession session(*device, clock, pump, map);
    session.choosePort(1);
    if (session.openWithProbe() != link::ProbeOutcome::Answered || session.serial.baudRate() != rate) {
        std::fprintf(stderr, "update_bench: the adapter did not answer at %d bit/s\n", rate);
        return false;
    }

    QByteArray image(imageBytes, '\0');
    for (int i = 0; i < imageBytes; ++i)
        image[i] = char((i * 7 + 1) & 0x7f);
    const long rssBefore = bench::peakRssKiB();

    Marks marks;
    update::FirmwareTransfer transfer(session, marks);
    const double cpu0 = bench::threadCpuSeconds(), processCpu0 = bench::cpuSeconds();
    const double wall0 = bench::wallSeconds();
    const update::TransferOutcome outcome = transfer.run(image);
    const double wall = bench::wallSeconds() - wall0;
    const double cpu = bench::threadCpuSeconds() - cpu0, processCpu = bench::cpuSeconds() - processCpu0;

    const int blocks = (imageBytes + update::FirmwareTransfer::blockSize - 1) / update::FirmwareTransfer::blockSize;
    const double lineSeconds = imageBytes * 10.0 / rate;
    const double floor = quietSeconds + blocks * pauseSeconds + lineSeconds;
    // What the adapter spends on its own: the second of silence that ends
    // its answer and the gap after the image that ends the image.
    const double answerSilence = marks.quietStart - wall0;
    const double resultWait = wall0 + wall - marks.lastBlock;
    const double programWall = wall - answerSilence - resultWait;
    const long peakKiB = bench::peakRssKiB();
    const double targetMiB = imageBytes / 1048576.0 + 40.0;

    std::printf("update_bench%s: %d bytes in %d blocks at %d bit/s: %s\n",
                drained ? " (output queue drained, adapter reading at the line speed)" : "", imageBytes, blocks,
                rate, outcome.succeeded() && adapter.lastImage() == image ? "adapter reported success" : "FAILED");
    std::printf("floor %.3f s (quiet 15 + %d x 0.050 + %.3f on the line)\n", floor, blocks, lineSeconds);
    std::printf("wall %.3f s: answer silence %.3f s, quiet time and blocks %.3f s, adapter's result %.3f s\n", wall,
                answerSilence, programWall, resultWait);
    std::printf("wall/floor %.4f whole transfer, %.4f without the adapter's waits (target <= 1.02)\n", wall / floor,
                programWall / floor);
    if (!drained) {
        // A pseudo-terminal does not hold the program's bytes to the line
        // speed, so the line time of the floor overlaps the pauses; the
        // strictest view compares the program's part with the quiet time
        // and the pauses alone.
        std::printf("quiet time and blocks / (15 + %d x 0.050) %.4f\n", blocks,
                    programWall / (quietSeconds + blocks * pauseSeconds));
    }
    std::printf("cpu/wall %.4f transfer thread, %.4f whole process with the emulated adapter (target <= 0.02)\n",
                cpu / wall, processCpu / wall);
    std::printf("peak RSS %.1f MiB (before the transfer %.1f MiB; target <= %.1f MiB, emulated adapter included)\n",
                peakKiB / 1024.0, rssBefore / 1024.0, targetMiB);
    return outcome.succeeded() && adapter.lastImage() == image;
}
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The transfer in its own process, on the pseudo-terminal as in 1.
bool measureInOwnProcess()
{
    emulator::Config config;
    config.pace = true;
    config.downloadGapMs = 500;
    emulator::EmulatedAdapter adapter(config);
    QTemporaryDir dir;
    if (!adapter.start() || !dir.isValid()) {
        std::fprintf(stderr, "update_bench: %s\n", qPrintable(adapter.errorString()));
        return false;
    }
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    QByteArray image(imageBytes, '\0');
    for (int i = 0; i < imageBytes; ++i)
        image[i] = char((i * 7 + 1) & 0x7f);
    const QString path = dir.filePath(QStringLiteral("F.BIN"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return false;
    file.close();

    Marks marks;
    update::TransferProcess process;
    QString error;
    const double childCpu0 = childrenCpuSeconds(), processCpu0 = bench::cpuSeconds();
    const double wall0 = bench::wallSeconds();
    if (!process.start({QStringLiteral(RAVONELCTL_PATH), 1, adapter.slavePath(), path, {}}, &error)) {
        std::fprintf(stderr, "update_bench: %s\n", qPrintable(error));
        return false;
    }
    while (process.follow(100, marks)) {
    }
    const double wall = bench::wallSeconds() - wall0;
    const double childCpu = childrenCpuSeconds() - childCpu0, processCpu = bench::cpuSeconds() - processCpu0;
    const int blocks = (imageBytes + update::FirmwareTransfer::blockSize - 1) / update::FirmwareTransfer::blockSize;
    const double programWall = marks.lastBlock - marks.quietStart;
    const double floor = quietSeconds + blocks * pauseSeconds;
    const bool ok = process.outcome().succeeded() && adapter.lastImage() == image;
    std::printf("update_bench (transfer in its own process): %d bytes in %d blocks: %s\n", imageBytes, blocks,
                ok ? "adapter reported success" : "FAILED");
    std::printf("wall %.3f s from start to end (probe and the adapter's waits included); quiet time and blocks %.3f s\n",
                wall, programWall);
    std::printf("quiet time and blocks / (15 + %d x 0.050) %.4f (target <= 1.02); quiet time %.3f s, blocks %.3f s\n",
                blocks, programWall / floor, marks.sendingStart - marks.quietStart, marks.lastBlock - marks.sendingStart);
    std::printf("cpu/wall %.4f transfer process, %.4f this process with the emulated adapter (target <= 0.02)\n",
                childCpu / wall, processCpu / wall);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // "--own-process": the third measurement alone.
    if (QCoreApplication::arguments().contains(QStringLiteral("--own-process")))
        return measureInOwnProcess() ? 0 : 1;
    const bool overlapped = measure(false);
    const bool drained = measure(true);
    const bool ownProcess = measureInOwnProcess();
    return overlapped && drained && ownProcess ? 0 : 1;
}

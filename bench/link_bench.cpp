// Measures the device link against a peer on a pseudo-terminal that answers
// at once: how close 100 commands come to the protocol's own floor, and how
// idle the processor stays while the program waits.
//
//     link_bench [--trace FILE]
//
// With --trace the traffic trace is written to FILE while it measures, to
// show what the trace costs.
#include "bench_util.h"
#include "link/at_exchange.h"
#include "link/qt_serial_device.h"
#include "link/trace_file.h"
#include "pty_peer.h"
#include <QCoreApplication>
#include <cstdio>
#include <optional>

using namespace ravonel;

namespace {
// A trace sink that counts the time the trace takes, so that its cost shows
// apart from the noise of a loaded machine.
class TimedSink final : public link::TraceSink {
public:
    explicit TimedSink(link::TraceSink& inner) : inner_(inner) {}
    void record(link::TraceEvent event, QByteArrayView data) override
    {
        const double start = bench::wallSeconds();
        inner_.record(event, data);
        seconds += bench::wallSeconds() - start;
        ++events;
    }
    double seconds = 0;
    long events = 0;

private:
    link::TraceSink& inner_;
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString tracePath, error;
    if (!link::takeTraceOption(args, tracePath, &error) || !args.isEmpty()) {
        std::fprintf(stderr, "link_bench: %s\nUsage: link_bench [--trace FILE]\n",
                     qPrintable(error.isEmpty() ? QStringLiteral("unknown argument") : error));
        return 2;
    }
    constexpr int commands = 100;
    constexpr int rate = 230400;

    test::PtyPeer peer;
    peer.setResponder([](const QByteArray&) { return QByteArray("\r\nOK\r\n"); });
    link::PortMap map;
    map.setPath(1, peer.slavePath());
    link::QtSerialDevice device;
    link::SystemClock clock;
    link::NoEventPump pump;
    link::SerialLink serial(device, clock, pump, map);
    link::AtExchange exchange(serial);
    exchange.setFraming({.echo = false, .wordCodes = true});
    link::TraceFile trace;
    std::optional<TimedSink> timedTrace;
    if (!tracePath.isEmpty()) {
        if (!trace.open(tracePath, "link_bench", &error)) {
            std::fprintf(stderr, "link_bench: %s\n", qPrintable(error));
            return 1;
        }
        timedTrace.emplace(*trace.sink());
        serial.setTraceSink(&*timedTrace);
    }
    if (!serial.openPort(1) || !serial.configurePort() || !serial.setBaudRate(rate)) {
        std::fprintf(stderr, "link_bench: cannot open the pseudo-terminal\n");
        return 1;
    }

    const QString command = QStringLiteral("AT$S");
    const double bytesPerExchange = command.size() + 1 + 6;
    double wall0 = bench::wallSeconds(), cpu0 = bench::cpuSeconds();
    int failures = 0;
    for (int i = 0; i < commands; ++i)
        failures += exchange.sendCommand(command) ? 0 : 1;
    const double wall = bench::wallSeconds() - wall0, cpu = bench::cpuSeconds() - cpu0;
    const double floor = commands * (0.050 + bytesPerExchange * 10.0 / rate);
    std::printf("send_command: %d commands, %d failed, wall %.3f s, floor %.3f s, wall/floor %.4f (target <= 1.03), "
                "cpu/wall %.4f (target <= 0.02)\n",
                commands, failures, wall, floor, wall / floor, cpu / wall);
    if (timedTrace)
        std::printf("trace: %s, %ld events, %.3f ms in the trace, trace/floor %.5f (target <= 0.005)\n",
                    qPrintable(tracePath), timedTrace->events, timedTrace->seconds * 1000.0,
                    timedTrace->seconds / floor);
    else
        std::printf("trace: off\n");

    peer.setResponder({});
    wall0 = bench::wallSeconds();
    cpu0 = bench::cpuSeconds();
    QChar ch;
    const bool got = serial.readByte(ch, 10);
    const double silentWall = bench::wallSeconds() - wall0, silentCpu = bench::cpuSeconds() - cpu0;
    std::printf("silent_read_byte: limit 10 s, %s after %.3f s, cpu/wall %.5f (target <= 0.02)\n",
                got ? "byte" : "timed out", silentWall, silentCpu / silentWall);
    std::printf("peak_rss: %ld KiB\n", bench::peakRssKiB());
    return failures == 0 && !got ? 0 : 1;
}

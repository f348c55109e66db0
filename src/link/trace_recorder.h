#pragma once
#include "link/trace_sink.h"
#include <QByteArray>
#include <functional>

namespace ravonel::link {

// Turns the link's events into text lines, one per event:
//   "<seconds> <event> <detail>"
// with a monotonic time stamp in seconds and microseconds. Bytes received one
// after another become one "recv" line, stamped with the first byte's time
// and written when the next event comes (or at flush). Bytes are written
// between double quotes: printable ASCII as it is, \\, \", \r, \n, and \xHH
// for the rest.
class TraceRecorder final : public TraceSink {
public:
    using Output = std::function<void(QByteArrayView line)>;
    using Stamp = std::function<double()>;

    explicit TraceRecorder(Output output, Stamp stamp = monotonicSeconds);
    ~TraceRecorder() override;

    void record(TraceEvent event, QByteArrayView data = {}) override;
    // Writes the received bytes still held.
    void flush();
    // A line of the program's own, such as which program started the trace.
    void note(QByteArrayView text);

    static double monotonicSeconds();

private:
    void writeLine(double stamp, QByteArrayView event, QByteArrayView detail);

    Output output_;
    Stamp stamp_;
    QByteArray received_;
    double receivedAt_ = 0;
};

QByteArray quoteTraceBytes(QByteArrayView bytes);

} // namespace ravonel::link

/*
 * Formats the link's events as text and hands each finished line to output_. Received bytes gather
 * in received_ without output; another kind of event, a note or the destructor flushes them first,
 * so that lines keep the order of events. record chooses how the detail is written, and writeLine
 * puts the line together.
 */
#include "link/trace_recorder.h"
#include <chrono>
#include <cstdio>

namespace ravonel::link {

namespace {
const char* eventWord(TraceEvent event)
{
    switch (event) {
    case TraceEvent::Opened:
        return "open";
    case TraceEvent::OpenFailed:
        return "open-failed";
    case TraceEvent::Speed:
        return "speed";
    case TraceEvent::SpeedRefused:
        return "speed-refused";
    case TraceEvent::Sent:
        return "send";
    case TraceEvent::SendFailed:
        return "send-failed";
    case TraceEvent::BlockSent:
        return "send-block";
    case TraceEvent::Received:
        return "recv";
    case TraceEvent::TimedOut:
        return "timeout";
    case TraceEvent::ReadFailed:
        return "read-failed";
    case TraceEvent::Closed:
        return "close";
    }
    return "event";
}
} // namespace

QByteArray quoteTraceBytes(QByteArrayView bytes)
{
    QByteArray quoted;
    quoted.reserve(bytes.size() + 2);
    quoted += '"';
    for (const char c : bytes) {
        // A plain char may be signed: byte 0xFF would then reach %02X as -1 and print as FFFFFFFF.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (u >= 0x20 && u < 0x7F) {
            quoted += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            quoted += hex;
        }
    }
    quoted += '"';
    return quoted;
}

TraceRecorder::TraceRecorder(Output output, Stamp stamp) : output_(std::move(output)), stamp_(std::move(stamp)) {}

TraceRecorder::~TraceRecorder()
{
    // This still calls output_, so whatever that captured must outlive the recorder;
    // TraceFile::close resets the recorder first.
    flush();
}

double TraceRecorder::monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TraceRecorder::record(TraceEvent event, QByteArrayView data)
{
    if (event == TraceEvent::Received) {
        // Only the first byte of a run asks for the time: bytes at 1.0 s and 1.2 s give one line
        // stamped 1.0.
        if (received_.isEmpty())
            receivedAt_ = stamp_();
        received_ += data;
        return;
    }
    // Taken before flush, so that the time spent writing held bytes does not shift this event's
    // stamp.
    const double now = stamp_();
    flush();
    switch (event) {
    case TraceEvent::Sent:
    case TraceEvent::SendFailed:
        writeLine(now, eventWord(event), quoteTraceBytes(data));
        break;
    case TraceEvent::BlockSent:
        // data is already decimal text: "64" becomes "64 bytes".
        writeLine(now, eventWord(event), QByteArray(data.data(), data.size()) + " bytes");
        break;
    case TraceEvent::TimedOut:
        writeLine(now, eventWord(event), QByteArray("after ") + QByteArray(data.data(), data.size()) + " s of silence");
        break;
    default:
        writeLine(now, eventWord(event), data);
        break;
    }
}

void TraceRecorder::flush()
{
    if (received_.isEmpty())
        return;
    writeLine(receivedAt_, eventWord(TraceEvent::Received), quoteTraceBytes(received_));
    received_.clear();
}

void TraceRecorder::note(QByteArrayView text)
{
    const double now = stamp_();
    flush();
    writeLine(now, "note", text);
}

void TraceRecorder::writeLine(double stamp, QByteArrayView event, QByteArrayView detail)
{
    char head[48];
    // snprintf returns the length the text needs, even when it is cut, so head must hold the
    // longest stamp; 12345.678901 and its space take 13 characters.
    const int length = std::snprintf(head, sizeof head, "%.6f ", stamp);
    QByteArray line(head, length);
    line += event;
    if (!detail.isEmpty()) {
        line += ' ';
        line += detail;
    }
    line += '\n';
    output_(line);
}

} // namespace ravonel::link

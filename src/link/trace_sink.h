#pragma once
#include <QByteArrayView>

namespace ravonel::link {

// What the serial link reports to a traffic trace.
enum class TraceEvent {
    Opened,     // data: the device path
    OpenFailed, // data: the device path and the reason
    Speed,      // data: the line speed in decimal
    SpeedRefused, // data: the speed asked, then "line=" and the speed the line kept
    Sent,       // data: the command line's bytes
    SendFailed, // data: the command line's bytes
    BlockSent,  // data: the block's length in decimal (the bytes are not kept)
    Received,   // data: one byte
    TimedOut,   // data: the silence limit in whole seconds
    ReadFailed, // no data
    Closed,     // no data
};

// Receives the link's events as they happen. It must be quick: it is called
// for every byte that arrives.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void record(TraceEvent event, QByteArrayView data = {}) = 0;
};

} // namespace ravonel::link

#pragma once
#include "link/exchange_failure.h"
#include "link/serial_link.h"
#include <QString>

namespace ravonel::link {

// The longest reply taken from the adapter. A device that keeps sending
// without a final code or a pause (line noise, another device on the port)
// would otherwise hold the program, and its memory, for as long as it talks;
// the communication log, the longest true reply, is a few kilobytes.
constexpr qsizetype longestReply = 1024 * 1024;

// How the adapter frames its replies: the command line echoed first or not,
// and the final result code as a word ("OK") or a digit ("0").
struct ReplyFraming {
    bool echo = false;
    bool wordCodes = false;
    bool operator==(const ReplyFraming&) const = default;
};

// One command line and its reply, judged by the final result code and by
// the reply's length against the echo and the code.
class AtExchange {
public:
    explicit AtExchange(SerialLink& link) : link_(link) {}

    // Appends every byte received to reply until a final code or a silence
    // of 10 (rounded) seconds. True only on a success code; false as well
    // (ReplyTooLong) once 1 MiB came in this call without a final code.
    bool readResponse(QString& reply);
    // True when the reply was the echo (if any) and the success code alone.
    bool sendCommand(const QString& command);
    // On success body is the reply without echo and final code; on failure
    // body is left as it was.
    bool queryDevice(const QString& command, QString& body);

    SerialLink& link() { return link_; }
    // Why the last readResponse, sendCommand or queryDevice gave false;
    // None after one that gave true.
    ExchangeFailure lastFailure() const { return lastFailure_; }

    const ReplyFraming& framing() const { return framing_; }
    // What the identification learnt (Connection::handshake, the one place
    // that finds it out); tests that skip the identification set it too.
    void setFraming(ReplyFraming framing) { framing_ = framing; }

private:
    bool exchange(const QString& command, QString& reply);
    int expectedFramingLength(const QString& command) const;
    bool failWith(ExchangeFailure reason);
    // A failed read or write: the device gone, or the other reason.
    bool failOnPort(ExchangeFailure reasonWhileOpen);

    SerialLink& link_;
    ReplyFraming framing_;
    ExchangeFailure lastFailure_ = ExchangeFailure::None;
};

} // namespace ravonel::link

#pragma once
#include "emulator/emulated_adapter.h"
#include "pty_client.h"

#include <QByteArray>
#include <memory>

namespace ravonel::emulator::test {

// An emulated adapter and a client on its line, ready to exchange lines.
class AdapterSession {
public:
    explicit AdapterSession(Config config = {}, int baud = 115200);

    // Both ends are up.
    bool ready() const;

    // Sends line + CR, waits until the adapter has answered it, and gives
    // what the client read. When the client did not read exactly what the
    // adapter's trace says it sent, or no answer came, the result says so
    // in angle brackets, which no expected reply contains.
    QByteArray ask(const QByteArray& line);

    EmulatedAdapter adapter;
    std::unique_ptr<PtyClient> client;

private:
    bool started_ = false;
};

// Echo off and word codes: a reply is its body followed by kOk or kError.
Config echolessConfig(const QByteArray& romText = "ROM Version V1.60");
inline const QByteArray kOk = "\r\nOK\r\n";
inline const QByteArray kError = "\r\nERROR\r\n";

// Word or digit codes and echo on or off, the four ways the adapter frames.
struct Framing {
    bool echo;
    CodeMode codes;
    const char* name;
};
inline constexpr Framing kFramings[] = {
    {true, CodeMode::Word, "echo, word"},
    {false, CodeMode::Word, "no echo, word"},
    {true, CodeMode::Digit, "echo, digit"},
    {false, CodeMode::Digit, "no echo, digit"},
};

// What the adapter sends for a line in a framing: the echo, the body, the final code.
QByteArray framedReply(const Framing& framing, const QByteArray& line, const QByteArray& body, FinalResult final);

} // namespace ravonel::emulator::test

Q_DECLARE_METATYPE(ravonel::emulator::FinalResult)
Q_DECLARE_METATYPE(ravonel::emulator::CodeMode)

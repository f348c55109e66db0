#pragma once
#include "link/at_exchange.h"
#include "link/progress.h"
#include <QString>
#include <array>

namespace ravonel::link {

enum class ProbeOutcome { Answered, Unusable, NoAnswer };

// What the identification found: no adapter, an adapter in normal operation,
// or one that reports an unfinished firmware update ("ROM Version V0.00").
enum class DeviceState { NoAdapter = 0, AdapterNormal = 1, UpdateUnfinished = 2 };
using enum DeviceState;

// Finding and identifying the adapter, and the remembered port number.
class Connection {
public:
    static constexpr std::array<int, 6> baudRates{230400, 115200, 57600, 38400, 19200, 9600};

    explicit Connection(AtExchange& exchange) : exchange_(exchange), link_(exchange.link()) {}

    AtExchange& exchange() const { return exchange_; }
    // The port (COMn) the session uses, 1 unless chosen.
    int port() const { return port_; }
    void choosePort(int number) { port_ = number; }
    // What the last identification found; the session changes it too
    // (AdapterSession: lost, update began and ended).
    DeviceState deviceState() const { return deviceState_; }

    // "COMPORT.DAT" in portChoiceDir: its first character 1 to 9 is the port;
    // anything else, no file, or anything but a regular file gives port 1.
    // Never blocks.
    void loadPortChoice();
    // Writes the port and CR LF; a file that cannot be written, or a name
    // that leads to anything but a regular file, is skipped (false). A
    // symbolic link is written through, never replaced.
    bool savePortChoice();
    // Opens the port and identifies the adapter at each speed in turn; the
    // device state starts afresh as normal.
    ProbeOutcome probeAdapter();
    // Sends "ATI3" and learns from the reply how the adapter frames its
    // replies (echo, word or digit result codes) and its state. The one
    // place that sets the exchange's framing.
    bool handshake();
    // "AT&F" (factory settings). Its own reply comes as a word code whatever
    // style was in use, and the reset may change the echo and the style, so
    // handshake must identify the adapter anew before the next command.
    bool sendFactoryReset();

    QString portChoiceDir = QStringLiteral(".");
    // Told before each identification try of probeAdapter; may be empty.
    ProbeProgress probeProgress;

private:
    friend class AdapterSession;

    AtExchange& exchange_;
    SerialLink& link_;
    int port_ = 1;
    DeviceState deviceState_ = AdapterNormal;
};

QString portChoiceFileName();

} // namespace ravonel::link

#pragma once
#include "link/at_exchange.h"
#include <QString>
#include <array>

namespace ravonel::link {

enum class ProbeOutcome { Answered, Unusable, NoAnswer };

enum DeviceState { NoAdapter = 0, AdapterNormal = 1, UpdateUnfinished = 2 };

// Finding and identifying the adapter, and the remembered port number.
class Connection {
public:
    static constexpr std::array<int, 6> baudRates{230400, 115200, 57600, 38400, 19200, 9600};

    explicit Connection(AtExchange& exchange) : exchange_(exchange), link_(exchange.link()) {}

    // "COMPORT.DAT" in portChoiceDir: its first character 1 to 9 is the port;
    // anything else, no file, or anything but a regular file gives port 1.
    // Never blocks.
    void LoadPortChoice();
    // Writes the port and CR LF; a file that cannot be written, or a name
    // that leads to anything but a regular file, is skipped (false). A
    // symbolic link is written through, never replaced.
    bool SavePortChoice();
    ProbeOutcome ProbeAdapter();
    bool Handshake();

    int comPortNumber = 1;
    int deviceState = AdapterNormal;
    QString portChoiceDir = QStringLiteral(".");

private:
    AtExchange& exchange_;
    SerialLink& link_;
};

QString portChoiceFileName();

} // namespace ravonel::link

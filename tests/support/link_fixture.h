#pragma once
#include "link/connection.h"
#include "scripted_port.h"
#include "virtual_clock.h"

namespace ravonel::test {

// The whole device link on a scripted port and a virtual clock, with COM1
// mapped to a fake path and already open unless asked otherwise.
struct LinkFixture {
    explicit LinkFixture(bool openPort = true) : serial(port, clock, pump, portMap()), exchange(serial), connection(exchange)
    {
        pump.events = &port.events;
        if (openPort)
            serial.OpenPort(1);
        port.events.clear();
    }

    static link::PortMap portMap()
    {
        link::PortMap map;
        map.setPath(1, QStringLiteral("/dev/fake-com1"));
        return map;
    }

    VirtualClock clock;
    ScriptedPort port{clock};
    CountingPump pump;
    link::SerialLink serial;
    link::AtExchange exchange;
    link::Connection connection;
};

} // namespace ravonel::test

#pragma once
#include "link/device_link.h"
#include "scripted_port.h"
#include "virtual_clock.h"

namespace ravonel::test {

// The whole device link on a scripted port and a virtual clock, with COM1
// mapped to a fake path and already open unless asked otherwise.
struct LinkFixture {
    explicit LinkFixture(bool openPort = true) : link(port, clock, pump, portMap())
    {
        pump.events = &port.events;
        if (openPort)
            serial.openPort(1);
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
    link::DeviceLink link;
    link::SerialLink& serial = link.serial;
    link::AtExchange& exchange = link.exchange;
    link::Connection& connection = link.connection;
};

} // namespace ravonel::test

#pragma once
#include "link/connection.h"

namespace ravonel::link {

// The device link assembled: the serial port on a device, clock and event
// pump, the AT exchange on it and the connection that finds the adapter.
// The program, the command-line tool and the tests all build it this way.
struct DeviceLink {
    DeviceLink(PortDevice& device, Clock& clock, EventPump& pump, PortMap map)
        : serial(device, clock, pump, std::move(map)), exchange(serial), connection(exchange)
    {
    }

    SerialLink serial;
    AtExchange exchange;
    Connection connection;
};

} // namespace ravonel::link

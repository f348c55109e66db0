#pragma once
#include "accelerated_clock.h"
#include "emulator/emulated_adapter.h"
#include "link/qt_serial_device.h"
#include "link_rig.h"

namespace ravonel::test {

// The emulated adapter on the master side of a pseudo-terminal, already
// serving; the link opens its slave through the real serial device, on a
// clock `clockFactor` times faster than real time. A test that includes this
// links ravonel_emulator.
struct EmulatedPeer : PeerHooks {
    explicit EmulatedPeer(emulator::Config config = {}, double clockFactor = 20.0)
        : adapter(std::move(config)), clock(clockFactor)
    {
        adapter.start();
    }

    link::PortDevice& device() { return serialDevice; }
    QString path() const { return adapter.slavePath(); }

    emulator::EmulatedAdapter adapter;
    link::QtSerialDevice serialDevice;
    AcceleratedClock clock;
};

} // namespace ravonel::test

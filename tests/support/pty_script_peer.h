#pragma once
#include "link/clock.h"
#include "link/qt_serial_device.h"
#include "link_rig.h"
#include "pty_peer.h"

namespace ravonel::test {

// The real clock, counting the pauses the link asks for.
struct CountingClock final : link::Clock {
    double monotonicSeconds() override { return real.monotonicSeconds(); }
    void sleepMs(int ms) override
    {
        ++sleeps;
        real.sleepMs(ms);
    }
    link::SystemClock real;
    int sleeps = 0;
};

// A scripted device (pty) on the master side of a pseudo-terminal; the link
// opens its slave through the real serial device, on the real clock.
struct PtyScriptPeer : PeerHooks {
    link::PortDevice& device() { return serialDevice; }
    QString path() const { return pty.slavePath(); }

    PtyPeer pty;
    link::QtSerialDevice serialDevice;
    CountingClock clock;
};

} // namespace ravonel::test

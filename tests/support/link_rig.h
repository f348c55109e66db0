#pragma once
#include "link/adapter_session.h"
#include "scripted_port.h"
#include "virtual_clock.h"
#include <utility>

namespace ravonel::test {

// The whole device link, COM1 leading to a peer. The peer is a base of the
// rig, so its members are the rig's: it brings the device the link talks
// through (device()), the clock the link runs on (clock) and the path of
// COM1 (path()). The peers:
//   ScriptedPeer   a scripted port on a virtual clock (below);
//   AnsweringPeer  a scripted port that answers OK to every command (answering_link.h);
//   PtyScriptPeer  a scripted device on a pseudo-terminal, the real clock (pty_script_peer.h);
//   EmulatedPeer   the emulated adapter on a pseudo-terminal, a clock faster than real time (emulated_peer.h).
template <class Peer>
struct LinkRig : Peer {
    template <class... PeerArgs>
    explicit LinkRig(PeerArgs&&... peerArgs)
        : Peer(std::forward<PeerArgs>(peerArgs)...), link(this->device(), this->clock, pump, comMap(this->path()))
    {
        this->attach(pump);
    }
    LinkRig(const LinkRig&) = delete;
    LinkRig& operator=(const LinkRig&) = delete;

    // Opens COM1; given a speed, sets the line up at it as the probe does.
    bool open(int baud = 0)
    {
        const bool opened =
            serial.openPort(1) && (baud == 0 || (serial.configurePort() && serial.setBaudRate(baud)));
        this->opened();
        return opened;
    }

    static link::PortMap comMap(const QString& path)
    {
        link::PortMap map;
        map.setPath(1, path);
        return map;
    }

    CountingPump pump;
    link::AdapterSession link;
    link::SerialLink& serial = link.serial;
    link::AtExchange& exchange = link.exchange;
    link::Connection& connection = link.connection;
};

// What a peer may do when the rig is built and when COM1 has been opened.
struct PeerHooks {
    void attach(CountingPump&) {}
    void opened() {}
};

// A scripted port on a virtual clock: the port's event list records the
// rig's pumps too, and starts empty once COM1 is open.
struct ScriptedPeer : PeerHooks {
    ScriptedPeer() = default;
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    link::PortDevice& device() { return port; }
    static QString path() { return QStringLiteral("/dev/fake-com1"); }
    void attach(CountingPump& pump) { pump.events = &port.events; }
    void opened() { port.events.clear(); }

    VirtualClock clock;
    ScriptedPort port{clock};
};

} // namespace ravonel::test

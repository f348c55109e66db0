/*
 * Plays a serial device in memory so that the exchange code can be run at full speed without
 * hardware. A command line written to the port is handed to the respond callback, and the returned
 * bytes are queued with an arrival time on the virtual clock; reads then take them from the front,
 * moving the clock instead of sleeping. The link struct stacks the serial layer and the exchange
 * on that port and shares one clock among them. A target sets respond and byteGap before it sends
 * its first command, and reads the counters afterwards.
 */
#pragma once
#include "link/port_device.h"
#include "virtual_clock.h"
#include <QByteArray>
#include <deque>
#include <functional>

namespace ravonel::fuzz {

// A lean scripted serial device for fuzzing: answers each complete command
// line with the bytes respond gives, on the virtual clock, and records
// nothing else. Waiting for a byte that never comes only moves the clock.
class FuzzPort final : public link::PortDevice {
public:
    explicit FuzzPort(test::VirtualClock& clock) : clock_(clock) {}

    std::function<QByteArray(const QByteArray& line)> respond;
    double byteGap = 0; // seconds between the bytes of a reply
    qsizetype bytesGiven = 0;
    qsizetype bytesRead = 0;

    // Counts bytes still queued, including those whose arrival time lies ahead of the clock.
    qsizetype pending() const { return static_cast<qsizetype>(incoming_.size()); }

    link::PortError open(const QString&) override
    {
        open_ = true;
        return link::PortError::None;
    }
    bool isOpen() const override { return open_; }
    bool configure(int, int) override { return open_; }
    bool setBaudRate(int) override { return open_; }
    bool setWriteTimeouts(qint64, qint64) override { return open_; }
    bool setWriteStallLimit(qint64) override { return open_; }
    // Drops only what has arrived by now; bytes due later stay queued. Dropped bytes are not added
    // to bytesRead, so bytesRead + pending() then falls short of bytesGiven.
    void purgeReceive() override
    {
        while (!incoming_.empty() && incoming_.front().at <= clock_.now)
            incoming_.pop_front();
    }
    bool write(const char* data, qint64 size) override
    {
        if (!open_)
            return false;
        for (qint64 i = 0; i < size; ++i) {
            // The line is kept across calls, so a command may come in several writes; the CR that
            // completes it is part of what respond sees.
            line_.append(data[i]);
            if (data[i] == '\r' && respond) {
                const QByteArray reply = respond(line_);
                line_.clear();
                // The first byte is due 1 ms after the write. With a byteGap of 0.3 the third is
                // due 0.601 s after it.
                double at = clock_.now + 0.001;
                for (const char b : reply) {
                    incoming_.push_back({at, b});
                    at += byteGap;
                }
                bytesGiven += reply.size();
            }
        }
        return true;
    }
    qint64 waitForDrain(int) override { return open_ ? 0 : -1; }
    void discardOutput() override {}
    ReadResult readByte(char& byte, int waitMs) override
    {
        if (!open_)
            return ReadResult::Failed;
        // A byte due within the wait is delivered early: if it is 0.3 s away and waitMs is 500,
        // the clock moves 0.3 s, not 0.5.
        if (!incoming_.empty() && incoming_.front().at <= clock_.now + waitMs / 1000.0) {
            if (incoming_.front().at > clock_.now)
                clock_.advance(incoming_.front().at - clock_.now);
            byte = incoming_.front().byte;
            incoming_.pop_front();
            ++bytesRead;
            return ReadResult::Byte;
        }
        clock_.advance(waitMs / 1000.0);
        return ReadResult::Nothing;
    }
    bool inputWaiting() override { return open_ && !incoming_.empty() && incoming_.front().at <= clock_.now; }
    void close() override { open_ = false; }
    link::PortError lastError() const override { return link::PortError::None; }

private:
    struct Arrival {
        double at;
        char byte;
    };
    test::VirtualClock& clock_;
    std::deque<Arrival> incoming_;
    QByteArray line_;
    bool open_ = false;
};

} // namespace ravonel::fuzz

#include "link/at_exchange.h"

namespace ravonel::fuzz {

// The exchange on a FuzzPort, COM1 open, on the virtual clock.
struct FuzzLink {
    FuzzLink() : serial(port, clock, pump, portMap()) { serial.openPort(1); }

    static link::PortMap portMap()
    {
        link::PortMap map;
        map.setPath(1, QStringLiteral("/dev/fuzz"));
        return map;
    }

    // Members are built in this order, and each one refers to those above it, so the order must
    // stay.
    test::VirtualClock clock;
    FuzzPort port{clock};
    link::NoEventPump pump;
    link::SerialLink serial;
    link::AtExchange exchange{serial};
};

} // namespace ravonel::fuzz

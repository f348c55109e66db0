/*
 * Wraps the Qt serial device behind the port interface, so that a bench can hand it to the serial
 * link in place of the plain one. Calls pass straight through, and only a successful byte read
 * leaves a time stamp. The bench reads that stamp from outside once the probe has returned.
 */
#pragma once
#include "link/qt_serial_device.h"
#include <chrono>

namespace ravonel::bench {

using Clock = std::chrono::steady_clock;

// The real device, noting when the last byte arrived, so that the silence
// that ends the handshake can be measured.
class TimedDevice final : public link::PortDevice {
public:
    link::PortError open(const QString& path) override { return device.open(path); }
    bool isOpen() const override { return device.isOpen(); }
    bool configure(int in, int out) override { return device.configure(in, out); }
    bool setBaudRate(int rate) override { return device.setBaudRate(rate); }
    bool setWriteTimeouts(qint64 m, qint64 c) override { return device.setWriteTimeouts(m, c); }
    bool setWriteStallLimit(qint64 ms) override { return device.setWriteStallLimit(ms); }
    void purgeReceive() override { device.purgeReceive(); }
    bool write(const char* data, qint64 size) override { return device.write(data, size); }
    qint64 waitForDrain(int waitMs) override { return device.waitForDrain(waitMs); }
    void discardOutput() override { device.discardOutput(); }
    ReadResult readByte(char& byte, int waitMs) override
    {
        const ReadResult result = device.readByte(byte, waitMs);
        // Reads that bring no byte leave the stamp alone. If the last byte came at 2.0 s and reads
        // then time out until 3.0 s, the measured silence is 1.0 s.
        if (result == ReadResult::Byte)
            lastByte = Clock::now();
        return result;
    }
    bool inputWaiting() override { return device.inputWaiting(); }
    void close() override { device.close(); }
    link::PortError lastError() const override { return device.lastError(); }

    link::QtSerialDevice device;
    // Holds the clock's epoch until a first byte arrives, which lets a caller tell that nothing
    // has been received yet.
    Clock::time_point lastByte;
};

} // namespace ravonel::bench

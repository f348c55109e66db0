#pragma once
#include "emulator/emulated_adapter.h"
#include "link/qt_serial_device.h"
#include <QThread>
#include <algorithm>

namespace ravonel::bench {

// The real device on the emulated adapter's pseudo-terminal, whose output
// queue is what the adapter has not read yet. A pseudo-terminal reports its
// kernel queue as always empty, so without this a drain would end at once;
// with the adapter reading at the line speed, this queue drains as a serial
// line's does.
class DrainedDevice final : public link::PortDevice {
public:
    explicit DrainedDevice(const emulator::EmulatedAdapter& adapter) : adapter_(adapter) {}

    link::PortError open(const QString& path) override { return device_.open(path); }
    bool isOpen() const override { return device_.isOpen(); }
    bool configure(int in, int out) override { return device_.configure(in, out); }
    bool setBaudRate(int rate) override
    {
        rate_ = rate;
        return device_.setBaudRate(rate);
    }
    bool setWriteTimeouts(qint64 m, qint64 c) override { return device_.setWriteTimeouts(m, c); }
    bool setWriteStallLimit(qint64 ms) override { return device_.setWriteStallLimit(ms); }
    void purgeReceive() override { device_.purgeReceive(); }
    bool write(const char* data, qint64 size) override
    {
        written_ += size;
        return device_.write(data, size);
    }
    qint64 waitForDrain(int waitMs) override
    {
        QDeadlineTimer deadline(waitMs);
        for (;;) {
            const qint64 left = queued();
            if (left == 0 || deadline.hasExpired())
                return left;
            const qint64 lineUs = left * 10 * 1000000 / std::max(rate_, 1);
            QThread::usleep(static_cast<unsigned long>(std::clamp<qint64>(
                std::min(lineUs, deadline.remainingTimeNSecs() / 1000), 100, 20000)));
        }
    }
    void discardOutput() override { device_.discardOutput(); }
    ReadResult readByte(char& byte, int waitMs) override { return device_.readByte(byte, waitMs); }
    bool inputWaiting() override { return device_.inputWaiting(); }
    void close() override { device_.close(); }
    link::PortError lastError() const override { return device_.lastError(); }

private:
    qint64 queued() const { return std::max<qint64>(written_ - adapter_.bytesReceived(), 0); }

    const emulator::EmulatedAdapter& adapter_;
    link::QtSerialDevice device_;
    qint64 written_ = 0; // what the adapter will have read once the queue is empty
    int rate_ = 0;
};

} // namespace ravonel::bench

#pragma once
#include "link/port_device.h"
#include <QSerialPort>

namespace ravonel::link {

// The serial device on QSerialPort, used without an event loop: every wait
// blocks in the kernel (poll) with its own bound. A read or resource error
// closes the port at once, so a vanished device costs one failed call
// rather than a stream of errors on a port that still looks open.
class QtSerialDevice final : public PortDevice {
public:
    QtSerialDevice();
    ~QtSerialDevice() override;

    PortError open(const QString& path) override;
    bool isOpen() const override;
    bool configure(int inputQueue, int outputQueue) override;
    bool setBaudRate(int rate) override;
    int lineSpeed() override;
    bool setWriteTimeouts(qint64 multiplierMs, qint64 constantMs) override;
    bool setWriteStallLimit(qint64 stallMs) override;
    void purgeReceive() override;
    bool write(const char* data, qint64 size) override;
    qint64 waitForDrain(int waitMs) override;
    void discardOutput() override;
    ReadResult readByte(char& byte, int waitMs) override;
    bool inputWaiting() override;
    std::optional<ModemLines> modemLines() override;
    void close() override;
    PortError lastError() const override { return lastError_; }
    PortLock lastLock() const override { return lastLock_; }

private:
    bool closeOnFatalError(PortError reason);
    int descriptor() const { return static_cast<int>(port_.handle()); }
    PortError classifyOpenFailure(const QString& path) const;

    QSerialPort port_;
    qint64 writeMultiplierMs_ = 0;
    qint64 writeConstantMs_ = 0;
    qint64 writeStallMs_ = 0;
    PortError lastError_ = PortError::None;
    PortLock lastLock_;
};

} // namespace ravonel::link

#pragma once
#include "link/modem_lines.h"
#include "link/port_error.h"
#include "link/port_lock.h"
#include <QtGlobal>
#include <QString>
#include <optional>

namespace ravonel::link {

// The operating system's serial device, reduced to what the link needs.
// The real one is QtSerialDevice; tests use a scripted fake.
class PortDevice {
public:
    enum class ReadResult { Byte, Nothing, Failed };

    virtual ~PortDevice() = default;

    // Opens the device exclusively for reading and writing.
    virtual PortError open(const QString& path) = 0;
    virtual bool isOpen() const = 0;
    // 8 data bits, no parity, 1 stop bit, RTS/CTS flow control, DTR on,
    // input and output queues of the given sizes. Does not set the speed.
    virtual bool configure(int inputQueue, int outputQueue) = 0;
    // True only when the device runs at rate afterwards: a speed the driver
    // keeps another one for fails with SpeedRefused.
    virtual bool setBaudRate(int rate) = 0;
    // The speed the line runs at, as the device reports it (0: unknown).
    virtual int lineSpeed() { return 0; }
    // A write of n bytes may take at most multiplier * n + constant ms.
    virtual bool setWriteTimeouts(qint64 multiplierMs, qint64 constantMs) = 0;
    // A write also fails once none of its bytes has left for stallMs
    // (0: no such limit), whatever the write time-outs allow.
    virtual bool setWriteStallLimit(qint64 stallMs) = 0;
    // Discards every received byte not yet read; the transmit side is left alone.
    virtual void purgeReceive() = 0;
    // True when every byte was handed to the kernel within the write time-out.
    virtual bool write(const char* data, qint64 size) = 0;
    // Waits at most waitMs for the kernel's output queue to empty. Gives the
    // bytes still queued (0: every byte written has left), -1 when the
    // device failed.
    virtual qint64 waitForDrain(int waitMs) = 0;
    // Discards every byte written that has not left yet.
    virtual void discardOutput() = 0;
    // Waits at most waitMs (0: not at all) in the kernel for one byte.
    virtual ReadResult readByte(char& byte, int waitMs) = 0;
    // True when at least one received byte waits; clears a latched line error.
    virtual bool inputWaiting() = 0;
    // The modem lines, or nothing where the device cannot report them (a
    // pseudo-terminal).
    virtual std::optional<ModemLines> modemLines() { return std::nullopt; }
    // Discards what is still queued for sending, clears exclusive use and
    // closes, so that nothing queued goes out later at another speed.
    virtual void close() = 0;
    virtual PortError lastError() const = 0;
    // The port's lock file as the last open found it (Busy, StaleLock).
    virtual PortLock lastLock() const { return {}; }
};

} // namespace ravonel::link

#pragma once
#include "link/clock.h"
#include "link/port_device.h"
#include "link/port_map.h"
#include "link/trace_sink.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ravonel::link {

// The program's one serial port and its whole-second clock. Every operation
// answers true or false and shows nothing; callers choose what the user sees.
// Characters map to bytes one to one (Latin-1): each byte received becomes
// one character, and a character beyond U+00FF goes out as "?".
class SerialLink {
public:
    SerialLink(PortDevice& device, Clock& clock, EventPump& pump, PortMap map = PortMap::fromEnvironment());

    // Opens COM<last decimal digit of number>.
    bool openPort(int number);
    bool configurePort();
    // Fails, as a speed the port cannot make, when the device keeps another
    // speed than rate; baudRate() then gives the one the line has.
    bool setBaudRate(int rate);
    // Closes the port and fails when the port refuses them (or is closed).
    bool setTimeouts(int writeMultiplierMs, int writeConstantMs);
    // A write fails once none of its bytes has left for stallMs (0: no such
    // limit). Closes the port and fails when the port refuses it.
    bool setWriteStallLimit(int stallMs);
    void purgeReceive();
    // Pending events, a 50 ms pause, a purge of the receive side, then one
    // write call per character. Written means sent: the line must leave the
    // kernel's queue within the write time-out (multiplier * length +
    // constant), or what is left is discarded and the write fails.
    bool writeChars(const QString& text);
    // Pending events, a 50 ms pause, then the whole block in one write; true
    // once the block has left the kernel's output queue. A queue that makes
    // no progress for the write stall limit is discarded and fails it.
    bool writeBlock(const QByteArray& block);
    enum class BlockWrite { Written, Failed, InputWaiting };
    // writeBlock, except that a byte from the adapter waiting after the
    // pause stops it before anything of the block is written.
    BlockWrite writeBlockUnlessInput(const QByteArray& block);
    // Discards every byte written that has not left yet.
    void discardOutput();
    // Notes the modem lines as the device has them now (nothing where it
    // cannot tell); writeChars does it when a line did not drain.
    void noteModemLines();
    // Waits for one byte; gives up once the rounded clock has advanced by
    // more than limitSeconds. ch is left alone when nothing came.
    bool readByte(QChar& ch, int limitSeconds);
    bool inputWaiting();
    // Discards what is still queued for sending, then closes.
    void closePort();
    void startTimer();
    int elapsedSeconds();

    bool isOpen() const { return device_.isOpen(); }
    // The speed the line runs at (0: none set since the port opened).
    int baudRate() const { return baudRate_; }
    // The speeds asked since the port opened that the port could not make.
    const QList<int>& refusedSpeeds() const { return refusedSpeeds_; }
    // The modem lines as noted at the last failure: the last command line
    // that did not drain, or a probe without answer. Nothing when the last
    // line got out, or the device cannot report them.
    const std::optional<ModemLines>& notedModemLines() const { return notedModemLines_; }
    // The device path that openPort last tried and why it failed, if it did.
    QString lastPath() const { return lastPath_; }
    PortError lastOpenError() const { return lastOpenError_; }
    // Why the device's last operation failed (a configuration refused, a write).
    PortError lastDeviceError() const { return device_.lastError(); }
    // The lock file the last open found (a holder or a stale lock).
    PortLock lastOpenLock() const { return device_.lastLock(); }
    const PortMap& portMap() const { return map_; }
    PortMap& portMap() { return map_; }
    Clock& clock() { return clock_; }
    // While it says no, no command line goes out (writeChars fails at once
    // without sending): how a held signal stops a series of commands after
    // the one in flight. Empty (the default): always yes.
    void setCommandGate(std::function<bool()> mayStartCommand) { commandGate_ = std::move(mayStartCommand); }
    // While on, the waits for bytes and for the output to drain let the
    // windows repaint every few tenths of a second (EventPump::keepWindowsAlive).
    void setKeepWindowsAlive(bool on) { keepWindowsAlive_ = on; }
    // Where the traffic is reported; nullptr (the default) for none.
    void setTraceSink(TraceSink* sink) { trace_ = sink; }
    EventPump& eventPump() { return pump_; }

private:
    qint64 roundedClock();
    void traceLine(TraceEvent event, const QString& text);
    int millisecondsUntilTimeout(int limitSeconds);
    bool drainOutput(qint64 written);
    bool drainLine(qint64 length);
    BlockWrite writeBlockChecked(const QByteArray& block, bool checkInput);

    PortDevice& device_;
    Clock& clock_;
    EventPump& pump_;
    PortMap map_;
    qint64 timerStart_ = 0;
    int baudRate_ = 0;
    QList<int> refusedSpeeds_;
    std::optional<ModemLines> notedModemLines_;
    qint64 writeMultiplierMs_ = 0;
    qint64 writeConstantMs_ = 0;
    QString lastPath_;
    PortError lastOpenError_ = PortError::None;
    TraceSink* trace_ = nullptr;
    int writeStallMs_ = 0;
    bool keepWindowsAlive_ = false;
    std::function<bool()> commandGate_;
};

// Round half to even, as the adapter's original clock arithmetic does.
int roundHalfEven(double value);

} // namespace ravonel::link

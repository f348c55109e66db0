#pragma once
#include "link/port_device.h"
#include "virtual_clock.h"
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>

namespace ravonel::test {

// A serial device that answers complete command lines from a script, on the
// virtual clock. Records every call so that tests can assert on the wire.
class ScriptedPort final : public link::PortDevice {
public:
    explicit ScriptedPort(VirtualClock& clock) : clock_(clock) {}

    // --- script ---
    // Given a line written up to and including its CR, the bytes the adapter
    // sends back. The default answers nothing.
    std::function<QByteArray(const QByteArray& line)> respond;
    // Answers one exact line (without CR); used when respond is not set.
    void answer(const QByteArray& line, const QByteArray& reply) { answers_[line] = reply; }
    // Bytes that arrive at the given virtual time offset from now.
    void feed(const QByteArray& bytes, double afterSeconds = 0);
    double replyLatency = 0.001; // seconds before the first byte of a reply
    double byteGap = 0;          // seconds between the bytes of a reply
    link::PortError openError = link::PortError::None;
    bool configureFails = false;
    // Speeds the port cannot make: the set is refused and the line keeps the
    // speed it had (9600 before any).
    QSet<int> refusedRates;
    // The modem lines as the device reports them; nothing, as on a
    // pseudo-terminal, unless set.
    std::optional<link::ModemLines> modemLineState;
    bool timeoutsFail = false;
    int failWriteAtCall = -1;   // the n-th write call (from 0) fails
    // The n-th write call (from 0) makes no progress: it fails after the
    // stall limit, or after its write time-out when there is none.
    int stallWriteAtCall = -1;
    int vanishAfterReadBytes = -1; // the device disappears after so many bytes were read
    // The output queue: what write() hands over leaves at this many bytes a
    // second of virtual time (0: at once) ...
    double lineBytesPerSecond = 0;
    // ... or never, while flow control holds the line (nobody reads).
    bool outputHeld = false;
    // Bytes that arrive once so many bytes written (all write calls
    // counted) have left the output queue: the adapter answering what it got.
    void feedWhenSent(qint64 bytesLeft, const QByteArray& bytes);

    // --- record ---
    QStringList events; // "open PATH", "configure", "baud R", "timeouts M C", "purge", "write BYTES", "close"
    QList<QByteArray> writeCalls;
    QList<QByteArray> lines; // complete command lines, without CR
    QList<int> rates;
    int purges = 0;
    int inputWaitingCalls = 0;
    int drainWaits = 0;
    int discards = 0;         // the output queue was discarded ("discard output" in events)
    qint64 discardedBytes = 0; // bytes that never left because of it
    qint64 writeMultiplier = -1, writeConstant = -1;
    qint64 writeStallLimit = 0;
    QString path;

    // --- PortDevice ---
    link::PortError open(const QString& path) override;
    bool isOpen() const override { return open_; }
    bool configure(int inputQueue, int outputQueue) override;
    bool setBaudRate(int rate) override;
    int lineSpeed() override { return open_ ? lineSpeed_ : 0; }
    std::optional<link::ModemLines> modemLines() override { return open_ ? modemLineState : std::nullopt; }
    bool setWriteTimeouts(qint64 multiplierMs, qint64 constantMs) override;
    bool setWriteStallLimit(qint64 stallMs) override;
    void purgeReceive() override;
    bool write(const char* data, qint64 size) override;
    qint64 waitForDrain(int waitMs) override;
    void discardOutput() override;
    ReadResult readByte(char& byte, int waitMs) override;
    bool inputWaiting() override;
    void close() override;
    link::PortError lastError() const override { return lastError_; }

    int pendingBytes() const { return static_cast<int>(incoming_.size()); }
    // Bytes written that have not left the output queue yet.
    qint64 queuedBytes() const;

private:
    struct Arrival {
        double at;
        char byte;
    };
    void lineComplete(const QByteArray& line);
    void queueOutput(qint64 size);

    VirtualClock& clock_;
    QMap<QByteArray, QByteArray> answers_;
    std::deque<Arrival> incoming_;
    QByteArray partialLine_;
    bool open_ = false;
    int lineSpeed_ = 9600;
    int readBytes_ = 0;
    // The output queue on the clock's elapsed time: it empties at
    // queueEmptyAt_, or holds heldBytes_ while the line is held.
    double queueEmptyAt_ = 0;
    qint64 heldBytes_ = 0;
    qint64 bytesWritten_ = 0;
    std::deque<std::pair<qint64, QByteArray>> sentTriggers_;
    link::PortError lastError_ = link::PortError::None;
};

} // namespace ravonel::test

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
    QSet<int> refusedRates;
    bool timeoutsFail = false;
    int failWriteAtCall = -1;   // the n-th write call (from 0) fails
    // The n-th write call (from 0) makes no progress: it fails after the
    // stall limit, or after its write time-out when there is none.
    int stallWriteAtCall = -1;
    int vanishAfterReadBytes = -1; // the device disappears after so many bytes were read

    // --- record ---
    QStringList events; // "open PATH", "configure", "baud R", "timeouts M C", "purge", "write BYTES", "close"
    QList<QByteArray> writeCalls;
    QList<QByteArray> lines; // complete command lines, without CR
    QList<int> rates;
    int purges = 0;
    int inputWaitingCalls = 0;
    qint64 writeMultiplier = -1, writeConstant = -1;
    qint64 writeStallLimit = 0;
    QString path;

    // --- PortDevice ---
    link::PortError open(const QString& path) override;
    bool isOpen() const override { return open_; }
    bool configure(int inputQueue, int outputQueue) override;
    bool setBaudRate(int rate) override;
    bool setWriteTimeouts(qint64 multiplierMs, qint64 constantMs) override;
    bool setWriteStallLimit(qint64 stallMs) override;
    void purgeReceive() override;
    bool write(const char* data, qint64 size) override;
    ReadResult readByte(char& byte, int waitMs) override;
    bool inputWaiting() override;
    void close() override;
    link::PortError lastError() const override { return lastError_; }

    int pendingBytes() const { return static_cast<int>(incoming_.size()); }

private:
    struct Arrival {
        double at;
        char byte;
    };
    void lineComplete(const QByteArray& line);

    VirtualClock& clock_;
    QMap<QByteArray, QByteArray> answers_;
    std::deque<Arrival> incoming_;
    QByteArray partialLine_;
    bool open_ = false;
    int readBytes_ = 0;
    link::PortError lastError_ = link::PortError::None;
};

} // namespace ravonel::test

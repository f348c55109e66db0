#pragma once
#include "link/adapter_session.h"
#include "link/signal_hold.h"
#include "update/settings_not_kept.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace ravonel::update {

// The stages of a transfer, in order, as a progress display names them.
enum class TransferStage {
    EnteringDownloadMode, // "AT&#Q6" goes out and the answer is collected
    QuietTime,            // 15 seconds in which nothing is sent
    Sending,              // the image in blocks of 512 bytes
    AwaitingResult,       // the adapter's final result code
};

enum class TransferResult {
    Succeeded,         // the adapter sent its success code after the image
    NothingToSend,     // no image (an empty or unreadable file): nothing was sent
    CommandNotWritten, // "AT&#Q6" could not be written
    Refused,           // the adapter's answer held "ERROR" or the digit error code
    AnswerNeverEnded,  // the answer went on past link::longestReply without a second's silence
    PortRefused,       // the port refused the transfer's write limits
    AdapterSpoke,      // a byte from the adapter waited before a block
    BlockNotWritten,   // a block failed, or made no progress for the stall limit
    NoSuccessReply,    // the final reply was an error code, silence or a failed read
};

struct TransferOutcome {
    TransferResult result = TransferResult::NothingToSend;
    QString answer;       // what the adapter sent, from the download-mode answer on
    int blocksSent = 0;
    // After a successful transfer: the settings the transfer process wrote
    // back, as it names them ("$A1=2").
    QStringList settingsKept;
    // After a successful transfer: why the rest were not written back and stored.
    std::optional<SettingsNotKept> settingsNotKept;
    qint64 bytesSent = 0;

    bool succeeded() const { return result == TransferResult::Succeeded; }
    // The adapter certainly never entered download mode, so its firmware
    // and the settings registered in this session are as they were.
    bool adapterUntouched() const
    {
        return result == TransferResult::NothingToSend || result == TransferResult::Refused;
    }
};

// What a window or the command line shows of a running transfer.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    virtual void stageReached(TransferStage) {}
    // Before each block: its percentage, floor(position / length * 100)
    // with the block's first byte counted from 1, and the bytes sent so far.
    virtual void blockStarting(int percent, qint64 bytesSent, qint64 total)
    {
        Q_UNUSED(percent);
        Q_UNUSED(bytesSent);
        Q_UNUSED(total);
    }
    virtual void blockWritten(qint64 bytesSent, qint64 total)
    {
        Q_UNUSED(bytesSent);
        Q_UNUSED(total);
    }
};

// The firmware transfer on the open port: the adapter is told to enter
// download mode, given 15 seconds, sent the image block by block and asked
// for its final result. The session hears that the update began just
// before the first block and that it ended when the adapter reports
// success; otherwise its state is left alone.
class FirmwareTransfer {
public:
    static constexpr int blockSize = 512;
    static constexpr int answerSilenceSeconds = 1;
    static constexpr int quietTimeSeconds = 15;
    // While flow control holds the data back a block may wait for ever on
    // the write time-outs alone; this much time without progress fails it.
    static constexpr int blockStallLimitMs = 60000;

    FirmwareTransfer(link::AdapterSession& session, TransferObserver& observer)
        : session_(session), exchange_(session.exchange), link_(session.serial), observer_(observer)
    {
    }

    // From the moment "AT&#Q6" is about to go out, SIGINT, SIGTERM and SIGHUP
    // are held by this hold, whose notice tells how long the transfer still
    // takes. The caller releases it once it has reported the outcome.
    void setSignalHold(link::SignalHold* hold) { hold_ = hold; }

    // On every failure after "AT&#Q6" was written, what is still queued on
    // the port is discarded before run() returns.
    TransferOutcome run(const QByteArray& image);

private:
    TransferOutcome transfer(const QByteArray& image);
    bool enterDownloadMode(TransferOutcome& outcome);
    void waitQuietTime();
    bool sendImage(const QByteArray& image, TransferOutcome& outcome);
    // The hold's notice for what is left: `blocksLeft` blocks, and the quiet
    // time's seconds when it has not begun or is running.
    void tellTimeLeft(qint64 blocksLeft, int quietSecondsLeft);

    link::AdapterSession& session_;
    link::AtExchange& exchange_;
    link::SerialLink& link_;
    TransferObserver& observer_;
    link::SignalHold* hold_ = nullptr;
    qint64 blocks_ = 0;
};

// The names a progress channel gives stages and results ("quiet-time",
// "succeeded"), and back; nothing for a name it does not know.
QByteArray stageName(TransferStage stage);
std::optional<TransferStage> stageNamed(QByteArrayView name);
QByteArray resultName(TransferResult result);
std::optional<TransferResult> resultNamed(QByteArrayView name);

// True when the answer to "AT&#Q6" refuses download mode: "ERROR" anywhere
// (exact case), or the digit error code "4" alone on a line.
bool answerRefusesDownload(const QString& answer);

// The percentage shown before the block that starts at position (from 1).
int blockPercent(qint64 position, qint64 length);

} // namespace ravonel::update

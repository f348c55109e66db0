/*
 * Carries a firmware image over the open serial link as a fixed sequence: download command and its
 * answer, quiet time, blocks, final reply. run() wraps transfer(), which calls the steps in that
 * order and stops at the first one that fails, with the reason already in the TransferOutcome they
 * share. The steps announce their stage to the observer, and tellTimeLeft() renews the signal
 * hold's notice along the way. The two name tables serve a progress channel and take no part in
 * the sending.
 */
#include "update/firmware_transfer.h"
#include "link/at_exchange.h"
#include "link/commands.h"
#include "link/connection.h"
#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <utility>

namespace ravonel::update {

namespace {
// The write time-outs while the image goes out: as long as flow control
// holds the data back (the stall limit is what ends a dead line).
constexpr int imageWriteMultiplierMs = 100000;
constexpr int imageWriteConstantMs = INT_MAX;
// The quiet time's loop sleeps this long between rounds, so the windows are served at most fifty
// times a second.
constexpr int quietTimePollMs = 20;
// The final reply's silence limit (the exchange's), the most it may take.
constexpr int resultSilenceSeconds = 10;
} // namespace

namespace {
template <typename Value>
using NameRow = std::pair<Value, const char*>;

// Both directions of the translation read this one table, so a name is changed in one place. An
// enumerator without a row would get an empty name.
constexpr NameRow<TransferStage> stageRows[] = {
    {TransferStage::EnteringDownloadMode, "download-mode"},
    {TransferStage::QuietTime, "quiet-time"},
    {TransferStage::Sending, "sending"},
    {TransferStage::AwaitingResult, "awaiting-result"},
};
constexpr NameRow<TransferResult> resultRows[] = {
    {TransferResult::Succeeded, "succeeded"},
    {TransferResult::NothingToSend, "nothing-to-send"},
    {TransferResult::CommandNotWritten, "command-not-written"},
    {TransferResult::Refused, "refused"},
    {TransferResult::AnswerNeverEnded, "answer-never-ended"},
    {TransferResult::PortRefused, "port-refused"},
    {TransferResult::AdapterSpoke, "adapter-spoke"},
    {TransferResult::BlockNotWritten, "block-not-written"},
    {TransferResult::NoSuccessReply, "no-success-reply"},
};

template <typename Value, size_t N>
QByteArray nameIn(const NameRow<Value> (&rows)[N], Value value)
{
    for (const auto& [rowValue, name] : rows)
        if (rowValue == value)
            return name;
    return {};
}

// The whole name has to match, case included: "quiet-time" is found, "Quiet-Time" gives nullopt.
template <typename Value, size_t N>
std::optional<Value> valueIn(const NameRow<Value> (&rows)[N], QByteArrayView name)
{
    for (const auto& [value, rowName] : rows)
        if (name == rowName)
            return value;
    return std::nullopt;
}
} // namespace

QByteArray stageName(TransferStage stage)
{
    return nameIn(stageRows, stage);
}

std::optional<TransferStage> stageNamed(QByteArrayView name)
{
    return valueIn(stageRows, name);
}

QByteArray resultName(TransferResult result)
{
    return nameIn(resultRows, result);
}

std::optional<TransferResult> resultNamed(QByteArrayView name)
{
    return valueIn(resultRows, name);
}

bool answerRefusesDownload(const QString& answer)
{
    if (answer.contains(QLatin1String("ERROR")))
        return true;
    // The digit must open a line and be followed by a carriage return: "4\r" and "AT\r4\r" match,
    // "14\r" does not.
    static const QRegularExpression digitErrorLine(QStringLiteral("(^|[\\r\\n])4\\r"));
    return digitErrorLine.match(answer).hasMatch();
}

// For 1024 bytes the blocks start at positions 1 and 513, which gives 0 and 50. The length must
// not be zero; transfer() turns an empty image away before any block is counted.
int blockPercent(qint64 position, qint64 length)
{
    return static_cast<int>(std::floor(static_cast<double>(position) / static_cast<double>(length) * 100.0));
}

TransferOutcome FirmwareTransfer::run(const QByteArray& image)
{
    link_.setKeepWindowsAlive(true);
    const TransferOutcome outcome = transfer(image);
    // With NothingToSend not a byte was written, so there is no output to discard.
    if (!outcome.succeeded() && outcome.result != TransferResult::NothingToSend)
        link_.discardOutput();
    link_.setKeepWindowsAlive(false);
    return outcome;
}

void FirmwareTransfer::tellTimeLeft(qint64 blocksLeft, int quietSecondsLeft)
{
    if (!hold_)
        return;
    // A link without a positive rate is reckoned at 9600, which also keeps the division below
    // defined. With ten bits to a byte a block then takes 0.05 + 5120 / 9600, about 0.583 seconds;
    // 100 blocks and 10 seconds for the result make 68.33, told as 69.
    const int rate = link_.baudRate() > 0 ? link_.baudRate() : 9600;
    const double perBlock = 0.05 + blockSize * 10.0 / rate;
    const int seconds = static_cast<int>(std::ceil(quietSecondsLeft + blocksLeft * perBlock + resultSilenceSeconds));
    hold_->setNotice(QStringLiteral("the firmware transfer cannot be stopped safely; it ends in about %1 s")
                         .arg(seconds)
                         .toLatin1());
}

TransferOutcome FirmwareTransfer::transfer(const QByteArray& image)
{
    TransferOutcome outcome;
    // The outcome still has its initial result, NothingToSend; no signal is held and no stage is
    // announced.
    if (image.isEmpty())
        return outcome;
    // Rounded up, so that a short last block counts: 1024 bytes make 2 blocks, 1025 make 3.
    blocks_ = (image.size() + blockSize - 1) / blockSize;
    if (hold_) {
        hold_->hold();
        tellTimeLeft(blocks_, answerSilenceSeconds + 1 + quietTimeSeconds);
    }
    if (!enterDownloadMode(outcome))
        return outcome;
    waitQuietTime();
    if (!sendImage(image, outcome))
        return outcome;

    observer_.stageReached(TransferStage::AwaitingResult);
    tellTimeLeft(0, 0);
    if (!exchange_.readResponse(outcome.answer)) {
        outcome.result = TransferResult::NoSuccessReply;
        return outcome;
    }
    session_.updateEnded();
    outcome.result = TransferResult::Succeeded;
    return outcome;
}

bool FirmwareTransfer::enterDownloadMode(TransferOutcome& outcome)
{
    observer_.stageReached(TransferStage::EnteringDownloadMode);
    if (!link_.writeChars(link::cmd::enterDownloadMode() + QChar(u'\r'))) {
        outcome.result = TransferResult::CommandNotWritten;
        return false;
    }
    // The answer ends with a second of silence, whatever it holds. A line
    // that never falls silent is given up, so the read neither lasts nor
    // grows for ever.
    QChar ch;
    while (outcome.answer.size() < link::longestReply && link_.readByte(ch, answerSilenceSeconds))
        outcome.answer.append(ch);
    // Tested before the length, so an overlong answer that holds an error still counts as Refused,
    // the one result after the command for which adapterUntouched() is true. An answer that is
    // neither goes on to the quiet time, even an empty one.
    if (answerRefusesDownload(outcome.answer)) {
        outcome.result = TransferResult::Refused;
        return false;
    }
    if (outcome.answer.size() >= link::longestReply) {
        outcome.result = TransferResult::AnswerNeverEnded;
        return false;
    }
    return true;
}

// Counted from the end of the adapter's answer. The port is not served; the
// windows repaint and answer the window manager but take no input.
void FirmwareTransfer::waitQuietTime()
{
    // Started before the observer is told, so the time its display takes counts towards the 15
    // seconds.
    link_.startTimer();
    observer_.stageReached(TransferStage::QuietTime);
    link_.eventPump().processPendingEvents();
    for (int elapsed = 0; elapsed < quietTimeSeconds; elapsed = link_.elapsedSeconds()) {
        tellTimeLeft(blocks_, quietTimeSeconds - elapsed);
        link_.eventPump().keepWindowsAlive();
        link_.clock().sleepMs(quietTimePollMs);
    }
}

bool FirmwareTransfer::sendImage(const QByteArray& image, TransferOutcome& outcome)
{
    observer_.stageReached(TransferStage::Sending);
    if (!link_.setTimeouts(imageWriteMultiplierMs, imageWriteConstantMs)
        || !link_.setWriteStallLimit(blockStallLimitMs)) {
        outcome.result = TransferResult::PortRefused;
        return false;
    }
    // Bytes that arrived up to now are dropped; otherwise a leftover of the earlier answer would
    // end the loop below as AdapterSpoke.
    link_.purgeReceive();
    session_.updateBegan();
    const qint64 length = image.size();
    for (qint64 offset = 0; offset < length; offset += blockSize) {
        if (link_.inputWaiting()) {
            outcome.result = TransferResult::AdapterSpoke;
            return false;
        }
        observer_.blockStarting(blockPercent(offset + 1, length), offset, length);
        // mid() stops at the end of the image, so the last block may be shorter: 1025 bytes go out
        // as 512, 512 and 1.
        const QByteArray block = image.mid(offset, blockSize);
        // Looked for again after the pause: a byte that came during it
        // stops the transfer before this block, not after it.
        switch (link_.writeBlockUnlessInput(block)) {
        case link::SerialLink::BlockWrite::Written:
            break;
        case link::SerialLink::BlockWrite::InputWaiting:
            outcome.result = TransferResult::AdapterSpoke;
            return false;
        case link::SerialLink::BlockWrite::Failed:
            outcome.result = TransferResult::BlockNotWritten;
            return false;
        }
        // Counted only once the block is written, so after a failure the outcome tells what went
        // out in full before it.
        ++outcome.blocksSent;
        outcome.bytesSent += block.size();
        tellTimeLeft(blocks_ - outcome.blocksSent, 0);
        observer_.blockWritten(outcome.bytesSent, length);
    }
    return true;
}

} // namespace ravonel::update

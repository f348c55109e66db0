#include "update/firmware_transfer.h"
#include "link/commands.h"
#include "link/connection.h"
#include <QRegularExpression>
#include <climits>
#include <cmath>

namespace ravonel::update {

namespace {
// The write time-outs while the image goes out: as long as flow control
// holds the data back (the stall limit is what ends a dead line).
constexpr int imageWriteMultiplierMs = 100000;
constexpr int imageWriteConstantMs = INT_MAX;
constexpr int quietTimePollMs = 20;
} // namespace

bool answerRefusesDownload(const QString& answer)
{
    if (answer.contains(QLatin1String("ERROR")))
        return true;
    static const QRegularExpression digitErrorLine(QStringLiteral("(^|[\\r\\n])4\\r"));
    return digitErrorLine.match(answer).hasMatch();
}

int blockPercent(qint64 position, qint64 length)
{
    return static_cast<int>(std::floor(static_cast<double>(position) / static_cast<double>(length) * 100.0));
}

TransferOutcome FirmwareTransfer::run(const QByteArray& image)
{
    TransferOutcome outcome;
    if (image.isEmpty())
        return outcome;
    if (!enterDownloadMode(outcome))
        return outcome;
    waitQuietTime();
    if (!sendImage(image, outcome))
        return outcome;

    observer_.stageReached(TransferStage::AwaitingResult);
    if (!exchange_.ReadResponse(outcome.answer)) {
        outcome.result = TransferResult::NoSuccessReply;
        return outcome;
    }
    deviceState_ = link::AdapterNormal;
    outcome.result = TransferResult::Succeeded;
    return outcome;
}

bool FirmwareTransfer::enterDownloadMode(TransferOutcome& outcome)
{
    observer_.stageReached(TransferStage::EnteringDownloadMode);
    if (!link_.WriteChars(link::cmd::enterDownloadMode() + QChar(u'\r'))) {
        outcome.result = TransferResult::CommandNotWritten;
        return false;
    }
    // The answer ends with a second of silence, whatever it holds.
    QChar ch;
    while (link_.ReadByte(ch, answerSilenceSeconds))
        outcome.answer.append(ch);
    if (answerRefusesDownload(outcome.answer)) {
        outcome.result = TransferResult::Refused;
        return false;
    }
    return true;
}

// Counted from the end of the adapter's answer; neither window events nor
// the port are served meanwhile.
void FirmwareTransfer::waitQuietTime()
{
    link_.StartTimer();
    observer_.stageReached(TransferStage::QuietTime);
    link_.eventPump().processPendingEvents();
    while (link_.ElapsedSeconds() < quietTimeSeconds)
        link_.clock().sleepMs(quietTimePollMs);
}

bool FirmwareTransfer::sendImage(const QByteArray& image, TransferOutcome& outcome)
{
    observer_.stageReached(TransferStage::Sending);
    if (!link_.SetTimeouts(imageWriteMultiplierMs, imageWriteConstantMs)
        || !link_.SetWriteStallLimit(blockStallLimitMs)) {
        outcome.result = TransferResult::PortRefused;
        return false;
    }
    link_.PurgeReceive();
    deviceState_ = link::UpdateUnfinished;
    const qint64 length = image.size();
    for (qint64 offset = 0; offset < length; offset += blockSize) {
        if (link_.InputWaiting()) {
            outcome.result = TransferResult::AdapterSpoke;
            return false;
        }
        observer_.blockStarting(blockPercent(offset + 1, length), offset, length);
        const QByteArray block = image.mid(offset, blockSize);
        if (!link_.WriteBlock(block)) {
            outcome.result = TransferResult::BlockNotWritten;
            return false;
        }
        ++outcome.blocksSent;
        outcome.bytesSent += block.size();
        observer_.blockWritten(outcome.bytesSent, length);
    }
    return true;
}

} // namespace ravonel::update

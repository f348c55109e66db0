#include "cli/adapter_session.h"
#include "cli/commands.h"
#include "cli/link_stack.h"
#include "update/firmware_image.h"
#include "update/firmware_transfer.h"
#include <QFileInfo>
#include <cstdio>

namespace ravonel::cli {

namespace {
constexpr int exitSuccess = 0;
constexpr int exitFailed = 1;
constexpr int exitBadInput = 2;
constexpr int barWidth = 40;

// The stages and a bar on the progress line of standard error, as the other
// commands show theirs: only on a terminal, rewritten in place.
class ProgressReport final : public update::TransferObserver {
public:
    explicit ProgressReport(ProgressLine& line) : line_(line) {}

    void stageReached(update::TransferStage stage) override
    {
        switch (stage) {
        case update::TransferStage::EnteringDownloadMode:
            line_.show(QStringLiteral("entering download mode (AT&#Q6)"));
            break;
        case update::TransferStage::QuietTime:
            line_.show(QStringLiteral("waiting 15 s before sending"));
            break;
        case update::TransferStage::Sending:
            line_.show(QStringLiteral("sending"));
            break;
        case update::TransferStage::AwaitingResult:
            line_.show(QStringLiteral("all bytes sent; waiting for the adapter's result"));
            break;
        }
    }

    void blockWritten(qint64 sent, qint64 total) override
    {
        const int filled = static_cast<int>(sent * barWidth / total);
        line_.show(QStringLiteral("sending [%1] %2% %3/%4 bytes")
                       .arg(QString(filled, QLatin1Char('#')), -barWidth)
                       .arg(update::blockPercent(sent, total), 3)
                       .arg(sent)
                       .arg(total));
    }

private:
    ProgressLine& line_;
};

const char* failureText(update::TransferResult result)
{
    using update::TransferResult;
    switch (result) {
    case TransferResult::Succeeded:
        return "the adapter reported success";
    case TransferResult::NothingToSend:
        return "there was nothing to send";
    case TransferResult::CommandNotWritten:
        return "the download-mode command could not be written";
    case TransferResult::Refused:
        return "the adapter refused download mode";
    case TransferResult::AnswerNeverEnded:
        return "the answer to the download-mode command never ended (1 MiB without a second's silence)";
    case TransferResult::PortRefused:
        return "the port refused the transfer's write limits";
    case TransferResult::AdapterSpoke:
        return "the adapter sent a byte during the transfer";
    case TransferResult::BlockNotWritten:
        return "a block could not be written (or made no progress for 60 s)";
    case TransferResult::NoSuccessReply:
        return "the adapter did not report success after the image";
    }
    return "?";
}

// What the outcome lines say; printed before a held signal ends the program.
int report(const update::TransferOutcome& result)
{
    if (result.succeeded()) {
        std::printf("the adapter reported success; the firmware is updated\n");
        std::fflush(stdout);
        return exitSuccess;
    }
    std::fprintf(stderr, "ravonelctl: the update failed: %s (%d blocks, %lld bytes sent)\n",
                 failureText(result.result), result.blocksSent, static_cast<long long>(result.bytesSent));
    if (result.adapterUntouched())
        std::fprintf(stderr, "ravonelctl: the adapter did not enter download mode; its firmware is unchanged\n");
    else
        std::fprintf(stderr, "ravonelctl: the adapter's firmware may now be incomplete; run the update again\n");
    return exitFailed;
}
} // namespace

int runUpdate(const CliOptions& options)
{
    if (options.rest.size() != 1) {
        std::fputs(qPrintable(command_line::usageErrorText(QStringLiteral("ravonelctl"),
                                                           QStringLiteral("update takes exactly one FILE"))),
                   stderr);
        return exitBadInput;
    }
    const QString path = QFileInfo(options.rest.first()).absoluteFilePath();
    const update::FirmwareImage image = update::loadFirmwareImage(path);
    if (!image.ok()) {
        std::fprintf(stderr, "ravonelctl: %s: %s; nothing was sent\n", qPrintable(path),
                     qPrintable(update::describeImageProblem(image.problem)));
        return exitBadInput;
    }

    const QString question = QStringLiteral("Update the adapter's firmware with %1 (%2 bytes)?")
                                 .arg(path)
                                 .arg(image.bytes.size());
    if (!confirmIrreversible(options, question, "update"))
        return exitNothingSent;

    LinkStack stack(options);
    const link::ProbeOutcome outcome = stack.probe();
    if (outcome == link::ProbeOutcome::NoAnswer)
        std::fprintf(stderr, "ravonelctl: no adapter answered on COM%d\n", stack.connection.comPortNumber);
    if (outcome != link::ProbeOutcome::Answered)
        return exitFailed;

    std::printf("file=%s bytes=%lld blocks=%lld\n", qPrintable(path), static_cast<long long>(image.bytes.size()),
                static_cast<long long>((image.bytes.size() + update::FirmwareTransfer::blockSize - 1)
                                       / update::FirmwareTransfer::blockSize));
    std::fflush(stdout);
    ProgressReport progress(stack.progress);
    update::FirmwareTransfer transfer(stack.exchange, stack.connection.deviceState, progress);
    link::SignalHold hold("ravonelctl: ");
    transfer.setSignalHold(&hold);
    const update::TransferOutcome result = transfer.run(image.bytes);
    stack.progress.clear();
    const int exitCode = report(result);
    stack.serial.closePort();
    hold.endIfCaught();
    return exitCode;
}

} // namespace ravonel::cli

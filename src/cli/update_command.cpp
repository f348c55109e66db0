#include "cli/adapter_session.h"
#include "cli/automatic_backup.h"
#include "cli/commands.h"
#include "cli/link_stack.h"
#include "link/printable_text.h"
#include "update/firmware_image.h"
#include "update/firmware_transfer.h"
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

namespace {
constexpr int exitSuccess = 0;
constexpr int exitFailed = 1;
constexpr int exitBadInput = 2;
constexpr int barWidth = 40;

// A bar redrawn in place on a terminal; one line per stage otherwise.
class ProgressReport final : public update::TransferObserver {
public:
    explicit ProgressReport(bool terminal) : terminal_(terminal) {}

    void stageReached(update::TransferStage stage) override
    {
        switch (stage) {
        case update::TransferStage::EnteringDownloadMode:
            line("entering download mode (AT&#Q6)");
            break;
        case update::TransferStage::QuietTime:
            line("waiting 15 s before sending");
            break;
        case update::TransferStage::Sending:
            line("sending");
            break;
        case update::TransferStage::AwaitingResult:
            if (terminal_)
                std::fputc('\n', stdout);
            line("all bytes sent; waiting for the adapter's result");
            break;
        }
    }

    void blockWritten(qint64 sent, qint64 total) override
    {
        if (!terminal_)
            return;
        const int percent = update::blockPercent(sent, total);
        const int filled = static_cast<int>(sent * barWidth / total);
        std::printf("\r[%-*s] %3d%% %lld/%lld bytes", barWidth, QByteArray(filled, '#').constData(), percent,
                    static_cast<long long>(sent), static_cast<long long>(total));
        std::fflush(stdout);
    }

    void line(const char* text)
    {
        std::printf("%s\n", text);
        std::fflush(stdout);
    }

private:
    bool terminal_;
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
int report(const update::TransferOutcome& result, ProgressReport& progress, const QString& backup)
{
    if (result.succeeded()) {
        progress.line("the adapter reported success; the firmware is updated");
        if (!backup.isEmpty())
            progress.line(qPrintable(QStringLiteral("the settings before the update are in the backup %1").arg(backup)));
        return exitSuccess;
    }
    std::fprintf(stderr, "ravonelctl: the update failed: %s (%d blocks, %lld bytes sent)\n",
                 failureText(result.result), result.blocksSent, static_cast<long long>(result.bytesSent));
    if (result.adapterUntouched())
        std::fprintf(stderr, "ravonelctl: the adapter did not enter download mode; its firmware is unchanged\n");
    else
        std::fprintf(stderr, "ravonelctl: the adapter's firmware may now be incomplete; run the update again\n");
    if (!backup.isEmpty())
        std::fprintf(stderr, "ravonelctl: the settings before the update are in the backup %s\n", qPrintable(backup));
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

    LinkStack stack(options);
    const auto question = [&](const QString& port) {
        return QStringLiteral("update %1 with %2 (%3 bytes)?")
            .arg(port, link::printable(path))
            .arg(image.bytes.size());
    };
    if (!confirmIrreversible(options, stack, question, "update"))
        return exitNothingSent;

    const link::ProbeOutcome outcome = stack.probe();
    if (outcome == link::ProbeOutcome::NoAnswer)
        std::fprintf(stderr, "ravonelctl: no adapter answered on COM%d\n", stack.connection.comPortNumber);
    if (outcome != link::ProbeOutcome::Answered)
        return exitFailed;
    const QString backup = writeAutomaticBackup(stack, "update");

    std::printf("file=%s bytes=%lld blocks=%lld\n", qPrintable(path), static_cast<long long>(image.bytes.size()),
                static_cast<long long>((image.bytes.size() + update::FirmwareTransfer::blockSize - 1)
                                       / update::FirmwareTransfer::blockSize));
    std::fflush(stdout);
    ProgressReport progress(::isatty(STDOUT_FILENO));
    update::FirmwareTransfer transfer(stack.exchange, stack.connection.deviceState, progress);
    link::SignalHold hold("ravonelctl: ");
    transfer.setSignalHold(&hold);
    const int exitCode = report(transfer.run(image.bytes), progress, backup);
    stack.serial.closePort();
    hold.endIfCaught();
    return exitCode;
}

} // namespace ravonel::cli

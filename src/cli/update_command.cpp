#include "cli/irreversible_confirmation.h"
#include "cli/automatic_backup.h"
#include "cli/commands.h"
#include "cli/link_stack.h"
#include "link/printable_text.h"
#include "cli/progress_channel.h"
#include "link/update_record.h"
#include "update/firmware_image.h"
#include "update/firmware_transfer.h"
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace ravonel::cli {

namespace {
constexpr int exitSuccess = 0;
constexpr int exitFailed = 1;
constexpr int exitBadInput = 2;
constexpr int barWidth = 40;

// The stages and a bar on the progress line of standard error, as the other
// commands show theirs (only on a terminal, rewritten in place); the lines of
// standard output and the channel, when one was asked for, hear the transfer
// too. None of them waits for its reader, so that a terminal held by Ctrl-S
// or a pipe that nobody reads never holds the transfer.
class ProgressReport final : public update::TransferObserver {
public:
    ProgressReport(ProgressLine& line, ProgressChannel* channel)
        : line_(line), channel_(channel), output_(STDOUT_FILENO)
    {
    }

    void stageReached(update::TransferStage stage) override
    {
        if (channel_)
            channel_->stageReached(stage);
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

    void blockStarting(int percent, qint64 bytesSent, qint64 total) override
    {
        if (channel_)
            channel_->blockStarting(percent, bytesSent, total);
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

    // A line of standard output.
    void line(const QByteArray& text) { output_.write(text + '\n'); }
    // The progress line goes, and what is still queued goes out (within the
    // reader's 2 s) before anything else is printed.
    void finish()
    {
        line_.clear();
        output_.finish();
    }

private:
    ProgressLine& line_;
    ProgressChannel* channel_;
    link::NonBlockingOutput output_;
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
    progress.finish();
    if (result.succeeded()) {
        progress.line("the adapter reported success; the firmware is updated");
        if (!backup.isEmpty())
            progress.line("the settings before the update are in the backup " + backup.toLocal8Bit());
        progress.finish();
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

    std::optional<ProgressChannel> channel;
    if (!options.progressFd.isEmpty()) {
        bool number = false;
        const int fd = options.progressFd.toInt(&number);
        if (!number || fd < 0 || ::fcntl(fd, F_GETFD) < 0) {
            std::fputs(qPrintable(command_line::usageErrorText(
                           QStringLiteral("ravonelctl"),
                           QStringLiteral("--progress-fd takes the number of an open descriptor"))),
                       stderr);
            return exitBadInput;
        }
        channel.emplace(fd);
    }

    LinkStack stack(options);
    const auto question = [&options](const QString& port) { return irreversibleAsk(options, port)->question; };
    if (!confirmIrreversible(options, stack, question, "update"))
        return exitNothingSent;

    // From the probe until the adapter's final answer this process owns the
    // port, holding its lock; the note beside it tells another program that
    // an update runs. A port whose update runs in another process is left
    // alone (the probe refuses to open it) and its note is not touched.
    const link::ProbeOutcome outcome = stack.probe();
    if (outcome == link::ProbeOutcome::NoAnswer)
        stack.reportOpenFailure(settings::SessionOutcome::NoAnswer);
    if (outcome != link::ProbeOutcome::Answered) {
        if (channel)
            channel->finished({});
        return exitFailed;
    }
    const QString device = stack.serial.lastPath();
    if (const link::FileWrite note = link::recordRunningUpdate(device); !note.written)
        std::fprintf(stderr, "ravonelctl: warning: the note %s could not be written: %s; going on with the update\n",
                     qPrintable(link::printable(note.path)), qPrintable(link::printable(note.reason)));
    const QString backup = writeAutomaticBackup(stack, settings::BackupOperation::BeforeUpdate);

    std::fflush(stdout);
    ProgressReport progress(stack.progress, channel ? &*channel : nullptr);
    progress.line(QStringLiteral("file=%1 bytes=%2 blocks=%3")
                      .arg(link::printable(path))
                      .arg(image.bytes.size())
                      .arg((image.bytes.size() + update::FirmwareTransfer::blockSize - 1)
                           / update::FirmwareTransfer::blockSize)
                      .toLocal8Bit());
    update::FirmwareTransfer transfer(stack.session, progress);
    link::SignalHold hold("ravonelctl: ");
    transfer.setSignalHold(&hold);
    const update::TransferOutcome result = transfer.run(image.bytes);
    if (const link::FileWrite kept = link::writeUpdateResult(device, resultRecord(result, path, device)); !kept.written)
        std::fprintf(stderr, "ravonelctl: warning: the outcome could not be kept in %s: %s\n",
                     qPrintable(link::printable(kept.path)), qPrintable(link::printable(kept.reason)));
    link::clearRunningUpdate(device);
    stack.serial.closePort();
    if (channel)
        channel->finished(result);
    const int exitCode = report(result, progress, backup);
    hold.endIfCaught();
    return exitCode;
}

} // namespace ravonel::cli

/*
 * Writes a firmware image into an adapter and carries its settings across the update. runUpdate
 * checks the file, the digest and the progress descriptor before it touches a port, then asks,
 * probes, notes the running update, reads the settings and runs the transfer, whose stages reach
 * ProgressReport. Signals are held from just before the transfer until the outcome is recorded.
 * After a success the adapter is identified again and its settings go back. Fields gather in
 * UpdateReport on the way, and recordHistory copies them near the end, so a field has to be set
 * before that call.
 */
#include "cli/irreversible_confirmation.h"
#include "cli/json_output.h"
#include "cli/automatic_backup.h"
#include "cli/commands.h"
#include "cli/link_stack.h"
#include "link/printable_text.h"
#include "cli/progress_channel.h"
#include "cli/read_messages.h"
#include "cli/settings_kept.h"
#include "cli/sleep_lock.h"
#include "cli/update_report.h"
#include "link/history_file.h"
#include "link/update_record.h"
#include "settings/backup_store.h"
#include "settings/read_settings.h"
#include "settings/session.h"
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
// A restarting adapter answers again within this time, and is given a
// pause before each try.
constexpr int restartBoundSeconds = 60;
constexpr int restartPauseMs = 2000;

// The stages and a bar on the progress line of standard error, as the other
// commands show theirs (only on a terminal, rewritten in place); the lines of
// standard output and the channel, when one was asked for, hear the transfer
// too. None of them waits for its reader, so that a terminal held by Ctrl-S
// or a pipe that nobody reads never holds the transfer.
class ProgressReport final : public update::TransferObserver {
public:
    ProgressReport(ProgressLine& line, ProgressChannel* channel, int outputFd)
        : line_(line), channel_(channel), output_(outputFd)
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

    // The channel hears of a block before it is written; the terminal's bar moves in blockWritten,
    // once the bytes are out.
    void blockStarting(int percent, qint64 bytesSent, qint64 total) override
    {
        if (channel_)
            channel_->blockStarting(percent, bytesSent, total);
    }

    void blockWritten(qint64 sent, qint64 total) override
    {
        // Multiplying before dividing keeps the fraction: 65536 of 262144 bytes give 65536 * 40 /
        // 262144 = 10 filled cells, where dividing first would give 0 until the end. total must
        // not be zero, which holds as long as blocks are reported for a non-empty image.
        const int filled = static_cast<int>(sent * barWidth / total);
        // The negative width pads the bar on the right to 40 cells and the percentage takes 3
        // places, so the closing bracket and the percent sign stay put as the line is rewritten.
        line_.show(QStringLiteral("sending [%1] %2% %3/%4 bytes")
                       .arg(QString(filled, QLatin1Char('#')), -barWidth)
                       .arg(update::blockPercent(sent, total), 3)
                       .arg(sent)
                       .arg(total));
    }

    // A line of standard output (of standard error under --json).
    void line(const QByteArray& text) { output_.write(text + '\n'); }
    // The progress line goes, and what is still queued goes out (within the
    // reader's 2 s) before anything else is printed.
    void finish()
    {
        // The bar is cleared before the queue is drained, or the next message would land on the
        // same terminal row as the bar.
        line_.clear();
        output_.finish();
    }

private:
    // Both are borrowed, from runUpdate's stack and its optional channel, and have to outlive this
    // object; channel_ is null when no --progress-fd was given.
    ProgressLine& line_;
    ProgressChannel* channel_;
    link::NonBlockingOutput output_;
};

const char* failureText(update::TransferResult result)
{
    using update::TransferResult;
    // There is no default case; the "?" below is reached for a value that none of the cases names.
    // A new result needs its text here, as report() prints it in the failure message.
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
int report(const update::TransferOutcome& result, ProgressReport& progress, UpdateReport& update,
           const QString& backup)
{
    progress.finish();
    // These fields are set before the branch, so the document and the history have the outcome of
    // a failed transfer as well as of a good one.
    update.set(QStringLiteral("outcome"), QString::fromLatin1(update::resultName(result.result)));
    update.set(QStringLiteral("blocksSent"), result.blocksSent);
    update.set(QStringLiteral("bytesSent"), result.bytesSent);
    if (result.succeeded()) {
        progress.line("the adapter reported success; the firmware is updated");
        if (!backup.isEmpty())
            progress.line("the settings before the update are in the backup " + backup.toLocal8Bit());
        progress.finish();
        return exitSuccess;
    }
    update.error(QStringLiteral("the update failed: %1 (%2 blocks, %3 bytes sent)")
                     .arg(QLatin1String(failureText(result.result)))
                     .arg(result.blocksSent)
                     .arg(result.bytesSent));
    // The two notes call for different actions: an adapter that stayed out of download mode still
    // runs its old firmware, while one that entered it may hold part of an image and needs another
    // run.
    update.note(result.adapterUntouched()
                    ? QStringLiteral("the adapter did not enter download mode; its firmware is unchanged")
                    : QStringLiteral("the adapter's firmware may now be incomplete; run the update again"));
    if (!backup.isEmpty())
        update.note(QStringLiteral("the settings before the update are in the backup %1").arg(backup));
    return exitFailed;
}

// The adapter restarts after its success reply: it is identified again at
// each speed in turn on the port it was updated on, which stays open (its
// lock is what keeps the running-update note good), for as long as a
// restart may take.
std::optional<QString> identifyAgain(LinkStack& stack)
{
    link::Clock& clock = *stack.clock;
    const double end = clock.monotonicSeconds() + restartBoundSeconds;
    // The transfer works under write limits of its own, so the session's write time-outs are put
    // back before commands are sent again. If the port refuses them, no identification is tried.
    if (!stack.serial.setTimeouts(settings::sessionWriteMultiplierMs, settings::sessionWriteConstantMs))
        return std::nullopt;
    // The deadline is checked between rounds: at least one round over the speeds is made, and a
    // round begun just before the 60 s are up still runs to its end.
    do {
        clock.sleepMs(restartPauseMs);
        for (const int rate : link::Connection::baudRates) {
            // A speed the port refuses or the adapter does not answer at is passed over; the next
            // round tries it again, since the adapter may still be restarting.
            if (!stack.serial.setBaudRate(rate) || !stack.connection.handshake())
                continue;
            settings::DeviceSettings identified;
            // An answer alone is not enough: the adapter must report its normal state and give its
            // ROM text, otherwise the search goes on. Returning from here leaves the port at the
            // speed that worked, for the settings written back next.
            if (stack.session.deviceState() == link::AdapterNormal
                && settings::readRomVersion(stack.exchange, identified))
                return identified.romText;
        }
    } while (clock.monotonicSeconds() < end);
    return std::nullopt;
}

// The ROM text the adapter reports now, from the backup when there is one.
QString romNow(LinkStack& stack, const AutomaticBackup& backup)
{
    // Settings already read spare the adapter another query. Without them the version is asked
    // for, and an empty string stands for a failed read; dryRun passes an empty backup and so
    // takes this second way.
    if (backup.read)
        return backup.settings.romText;
    settings::DeviceSettings identified;
    return settings::readRomVersion(stack.exchange, identified) ? identified.romText : QString();
}

// The dry run and the real update print this same line, so the digest and block count of a test
// can be compared with those of the update. The path goes through printable() because a file name
// may hold control characters.
QByteArray fileLine(const QString& path, const update::FirmwareImage& image)
{
    return QStringLiteral("file=%1 bytes=%2 sha256=%3 blocks=%4")
        .arg(link::printable(path))
        .arg(image.bytes.size())
        .arg(QString::fromLatin1(image.sha256))
        .arg(update::blockCount(image.bytes.size()))
        .toLocal8Bit();
}

// Whether a backup could be written: the folder, or the nearest folder
// above it that exists, is writable.
bool backupFolderWritable(QString& folder)
{
    // The caller gets the configured folder for its messages, even when it is a folder further up
    // that is tested below.
    folder = settings::backupFolder();
    QFileInfo place(folder);
    // Climbs until something exists: for /home/u/a/b with only /home/u present, place goes from b
    // to a to /home/u. The root is its own parent, and the second condition stops the loop there.
    while (!place.exists() && place.absoluteFilePath() != place.absolutePath())
        place = QFileInfo(place.absolutePath());
    // Making an entry in a directory takes both write and search permission, hence the two flags.
    // isDir() turns down a plain file that stands where a folder would be needed.
    return place.isDir() && ::access(QFile::encodeName(place.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
}

// --dry-run: everything up to "AT&#Q6", and nothing but queries sent.
int dryRun(const CliOptions& options, const QString& path, const update::FirmwareImage& image, UpdateReport& report)
{
    LinkStack stack(options);
    stack.choosePort();
    // Taken after choosePort(), which settles the port, and put into the document before the
    // probe, so that a failed probe still tells which adapter was meant.
    const int com = stack.session.port();
    report.set(QStringLiteral("com"), QStringLiteral("COM%1").arg(com));
    report.set(QStringLiteral("device"), stack.serial.portMap().pathFor(com));
    const link::ProbeOutcome outcome = stack.probe();
    // The probe has named why the port cannot be used (an update running on it, say).
    if (outcome == link::ProbeOutcome::Unusable) {
        report.set(QStringLiteral("outcome"), QStringLiteral("unusable"));
        return exitFailed;
    }
    if (outcome == link::ProbeOutcome::NoAnswer) {
        report.set(QStringLiteral("outcome"), QStringLiteral("no-answer"));
        stack.reportOpenFailure(settings::SessionOutcome::NoAnswer);
        return exitFailed;
    }
    report.line(fileLine(path, image));
    const bool unfinished = stack.session.deviceState() == link::UpdateUnfinished;
    report.set(QStringLiteral("deviceState"), static_cast<int>(stack.session.deviceState()));
    const QString rom = romNow(stack, {});
    report.set(QStringLiteral("romBefore"), rom);
    report.line("romNow=" + link::printable(rom).toLocal8Bit());
    if (unfinished)
        report.line("the adapter reports an unfinished update; no backup can be read, the update can go ahead");
    QString folder;
    // The folder is not examined when no backup would be made, and it is then left out of the
    // document. An unwritable folder brings a warning and not a failure, as the update itself
    // would go on.
    if (options.noBackup || unfinished) {
        report.line("backup=none");
    } else if (backupFolderWritable(folder)) {
        report.set(QStringLiteral("backupFolder"), folder);
        report.line("backupFolder=" + link::printable(folder).toLocal8Bit());
    } else {
        report.warn(QStringLiteral("the backup folder %1 cannot be written: the update would go on without a backup")
                        .arg(link::printable(folder)));
    }
    // The lock is taken to learn whether it can be had and given back at once, since a dry run has
    // no transfer to protect. release() leaves the error text alone, so the warning below can
    // still quote it.
    SleepLock lock;
    const bool locked = lock.take(QStringLiteral("a test run of a firmware update"));
    lock.release();
    report.set(QStringLiteral("sleepLock"), locked);
    if (!locked)
        report.warn(QStringLiteral("the update could take no sleep lock from the login manager: %1").arg(lock.error()));
    report.line(QByteArray("sleepLock=") + (locked ? "available" : "unavailable"));
    report.line("the update could go ahead; nothing was sent but queries");
    report.set(QStringLiteral("outcome"), QStringLiteral("dry-run"));
    return exitSuccess;
}

// Adds the update to the history; a history that cannot be kept is a warning.
void recordHistory(UpdateReport& report, int com, const QString& device)
{
    QJsonObject entry = link::historyEntry(QStringLiteral("update"), QStringLiteral("ravonelctl"), com, device);
    // The entry copies what the command has put into the document so far. A field that was not set
    // is left out instead of being written as null: romAfter, for one, is missing when the adapter
    // did not identify itself again.
    for (const char* key : {"file", "size", "sha256", "romBefore", "romAfter", "outcome", "backup",
                            "settingsWrittenBack", "settingsStored"}) {
        const QJsonValue value = report.field(QLatin1String(key));
        if (!value.isUndefined())
            entry.insert(QLatin1String(key), value);
    }
    QString error;
    if (!link::appendHistory(entry, &error))
        report.warn(QStringLiteral("the history could not be kept: %1").arg(error));
}
} // namespace

int runUpdate(const CliOptions& options)
{
    UpdateReport summary(options.json);
    if (options.rest.size() != 1)
        return summary.usageError(QStringLiteral("update takes exactly one FILE"));
    // Made absolute so that the document, the history and the kept result name the same file
    // whatever folder they are later read from.
    const QString path = QFileInfo(options.rest.first()).absoluteFilePath();
    summary.set(QStringLiteral("file"), path);
    const update::FirmwareImage image = update::loadFirmwareImage(path);
    // The image is judged before a port is chosen, so a file that is turned down leaves the
    // adapter untouched.
    if (!image.ok())
        return summary.fail(exitBadInput, QStringLiteral("refused-file"),
                            QStringLiteral("%1: %2; nothing was sent")
                                .arg(link::printable(path), update::describeImageProblem(image.problem)));
    summary.set(QStringLiteral("size"), image.bytes.size());
    summary.set(QStringLiteral("sha256"), QString::fromLatin1(image.sha256));
    summary.set(QStringLiteral("blocks"), update::blockCount(image.bytes.size()));
    if (!options.sha256.isEmpty()) {
        // Normalising first lets the comparison be a plain one of bytes. An empty result means the
        // option's text was no digest, which is a usage error; a well-formed digest that differs
        // is a refusal of the file.
        const QByteArray expected = update::normalisedSha256(options.sha256);
        if (expected.isEmpty())
            return summary.usageError(QStringLiteral("--sha256 takes 64 hexadecimal digits"));
        if (expected != image.sha256)
            return summary.fail(
                exitBadInput, QStringLiteral("digest-differs"),
                QStringLiteral("%1: its SHA-256 is %2, not %3 as --sha256 gives; nothing was sent")
                    .arg(link::printable(path), QString::fromLatin1(image.sha256), QString::fromLatin1(expected)));
    }

    std::optional<ProgressChannel> channel;
    if (!options.progressFd.isEmpty()) {
        bool number = false;
        const int fd = options.progressFd.toInt(&number);
        // F_GETFD fails on a descriptor that is not open. Finding this out here costs nothing,
        // whereas later the transfer would run with its progress going nowhere.
        if (!number || fd < 0 || ::fcntl(fd, F_GETFD) < 0)
            return summary.usageError(QStringLiteral("--progress-fd takes the number of an open descriptor"));
        channel.emplace(fd);
    }
    // A dry run branches off after the checks of file, digest and descriptor and before the
    // question, since it does nothing that needs confirming.
    if (options.dryRun)
        return dryRun(options, path, image, summary);

    LinkStack stack(options);
    const auto question = [&options](const QString& port) { return irreversibleAsk(options, port)->question; };
    if (!confirmIrreversible(options, stack, question, "update")) {
        summary.set(QStringLiteral("outcome"), QStringLiteral("not-confirmed"));
        return exitNothingSent;
    }

    // From the probe until the end this process owns the port, holding its
    // lock; the note beside it tells another program that an update runs.
    // A port whose update runs in another process is left alone (the probe
    // refuses to open it) and its note is not touched.
    stack.choosePort();
    const int com = stack.session.port();
    summary.set(QStringLiteral("com"), QStringLiteral("COM%1").arg(com));
    summary.set(QStringLiteral("device"), stack.session.devicePath());
    const link::ProbeOutcome outcome = stack.probe();
    // These returns come before the running-update note is written, so there is no note to clear.
    // The channel still gets an empty outcome, which tells its reader that no more will follow.
    if (outcome != link::ProbeOutcome::Answered) {
        if (channel)
            channel->finished({});
        if (outcome == link::ProbeOutcome::NoAnswer) {
            summary.set(QStringLiteral("outcome"), QStringLiteral("no-answer"));
            stack.reportOpenFailure(settings::SessionOutcome::NoAnswer);
            return exitFailed;
        }
        summary.set(QStringLiteral("outcome"), QStringLiteral("unusable"));
        return exitFailed;
    }
    const QString device = stack.serial.lastPath();
    // The note warns other programs but does not carry the update, so failing to write it is
    // reported and the work goes on.
    if (const link::FileWrite note = link::recordRunningUpdate(device); !note.written)
        summary.warn(QStringLiteral("the note %1 could not be written: %2; going on with the update")
                         .arg(link::printable(note.path), link::printable(note.reason)));
    // An adapter left with an unfinished update has no settings to keep.
    const bool recovering = stack.session.deviceState() == link::UpdateUnfinished;
    // This has to come before the transfer, while the old firmware still answers with the
    // settings. The result serves three times: as the file named to the user, as the source of
    // romBefore and as the settings written back.
    AutomaticBackup backup = writeAutomaticBackup(stack, settings::BackupOperation::BeforeUpdate);
    // Under --no-backup the settings are still read to be kept, into no file.
    if (options.noBackup && !options.noKeepSettings && stack.session.deviceState() == link::AdapterNormal) {
        settings::ReadFailure failure;
        backup.read = settings::readAllSettings(stack.exchange, backup.settings, &failure,
                                                stack.progress.stepHook(QStringLiteral("reading the settings")));
        stack.progress.clear();
        // A failed read leaves backup.read false, which later keeps writeSettingsBack from being
        // called with incomplete settings.
        if (!backup.read)
            summary.warn(QStringLiteral("reading the settings failed: %1; none will be written back")
                             .arg(readFailureMessage(failure)));
    }
    if (!backup.path.isEmpty())
        summary.set(QStringLiteral("backup"), backup.path);
    const QString romBefore = romNow(stack, backup);
    summary.set(QStringLiteral("romBefore"), romBefore);

    // The progress object writes to the descriptor directly, past stdio's buffer; text still
    // waiting there would otherwise come out after lines printed later.
    std::fflush(stdout);
    ProgressReport progress(stack.progress, channel ? &*channel : nullptr, summary.lineFd());
    progress.line(fileLine(path, image));
    progress.line("romBefore=" + link::printable(romBefore).toLocal8Bit());
    update::FirmwareTransfer transfer(stack.session, progress);
    // From here a signal is remembered and not acted on, since ending in the middle of the image
    // could leave the adapter without working firmware. endIfCaught() below acts on it once the
    // outcome is kept.
    link::SignalHold hold("ravonelctl: ");
    transfer.setSignalHold(&hold);
    SleepLock sleepLock;
    if (!sleepLock.take(QStringLiteral("firmware update of the adapter on %1").arg(link::printable(device))))
        summary.warn(QStringLiteral("no sleep lock from the login manager (%1); going on with the update")
                         .arg(sleepLock.error()));
    const update::TransferOutcome result = transfer.run(image.bytes);
    // The lock covers the transfer alone; identifying the adapter and writing settings back do not
    // keep the machine awake.
    sleepLock.release();
    if (channel)
        channel->finished(result);
    int exitCode = report(result, progress, summary, backup.shown);
    // A held signal skips the identification and the settings, which may take a minute or more,
    // but not the records below: the result, the note and the history are still brought up to
    // date.
    if (result.succeeded() && !hold.caught()) {
        const std::optional<QString> romAfter = identifyAgain(stack);
        if (!romAfter) {
            // A silent adapter is a warning and leaves the exit code at success, because the
            // adapter had already confirmed the image. Its settings are not written back in that
            // case.
            summary.warn(QStringLiteral("the adapter did not identify itself again within %1 s after the update")
                             .arg(restartBoundSeconds));
        } else {
            summary.set(QStringLiteral("romAfter"), *romAfter);
            summary.line("romAfter=" + link::printable(*romAfter).toLocal8Bit());
            // An unchanged text may be right, as when the same image is sent twice, so it is
            // pointed out and not treated as a failure.
            if (*romAfter == romBefore)
                summary.warn(QStringLiteral("the ROM version text did not change (%1)").arg(link::printable(*romAfter)));
            const bool keep = !options.noKeepSettings && backup.read;
            summary.set(QStringLiteral("settingsKept"), keep);
            // The order of these cases decides the wording. The user's own choice comes first and
            // gives a plain line; a failed read of a normal adapter is a warning; an adapter that
            // was being recovered had nothing to read, so that is again a plain line.
            if (options.noKeepSettings)
                summary.line("settings not written back (--no-keep-settings)");
            else if (!backup.read && !recovering)
                summary.warn(QStringLiteral("the settings were not read before the update; none are written back"));
            else if (!backup.read)
                summary.line("the adapter had no settings to read before the update (it was unfinished); none "
                             "are written back");
            else {
                QList<QByteArray> written;
                update::SettingsNotKept notKept;
                const bool kept = writeSettingsBack(stack, backup, summary, hold, written, &notKept);
                // The channel gets the assignments written before a failure too, and then the
                // reason, so its reader can tell which settings made it back.
                if (channel) {
                    for (const QByteArray& assignment : std::as_const(written))
                        channel->settingKept(assignment);
                    if (!kept)
                        channel->settingsNotKept(notKept);
                }
                // The firmware is in place, yet the command fails, so that a script notices
                // settings that still need attention.
                if (!kept)
                    exitCode = exitFailed;
            }
        }
    }
    // The result is written before the running note is cleared, so another program does not find
    // the note gone and no result yet. The port closes after both, because its lock is what makes
    // the note valid.
    if (const link::FileWrite kept = link::writeUpdateResult(device, resultRecord(result, path, device)); !kept.written)
        summary.warn(QStringLiteral("the outcome could not be kept in %1: %2")
                         .arg(link::printable(kept.path), link::printable(kept.reason)));
    link::clearRunningUpdate(device);
    stack.serial.closePort();
    // Placed after the last field is set, so the entry has the final state, including what was
    // written back.
    recordHistory(summary, com, device);
    // When a signal was held, endIfCaught() ends the process and the return below is not reached,
    // so the document has to be completed here. The code follows the shell's custom: SIGINT, 2,
    // gives 130 and SIGTERM, 15, gives 143.
    if (const int signo = hold.caught(); signo && options.json)
        finishDocument(options.command, 128 + signo);
    hold.endIfCaught();
    return exitCode;
}

} // namespace ravonel::cli

// ravonelctl reset: the adapter back to its factory settings, as the
// program's "Restore Factory Settings" does it.
#include "cli/irreversible_confirmation.h"
#include "cli/automatic_backup.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/link_stack.h"
#include "cli/reset_messages.h"
#include "cli/standard_output.h"
#include "link/printable_text.h"
#include "settings/reset_history.h"
#include "link/signal_hold.h"
#include "settings/factory_reset.h"
#include <unistd.h>

namespace ravonel::cli {

namespace {
// One line on what is known of the reset when a signal stopped it.
void reportStopped(settings::FactoryResetResult result, link::ExchangeFailure failure, int signo)
{
    // Begins with the text for a result not tested below: AT&F was answered, but a later step did
    // not finish. The tests then replace it where the result says more or less than that.
    const char* known = "the adapter was reset to its factory settings (AT&F was answered); identifying and "
                        "reading it again were stopped";
    // The failure matters only for ResetRefused. WriteFailed means that the command was not sent,
    // so nothing changed; after any other failure the adapter may have acted on AT&F, and the text
    // claims only that no success was answered.
    if (result == settings::FactoryResetResult::Done)
        known = "the adapter was reset to its factory settings and read again";
    else if (result == settings::FactoryResetResult::UpdateUnfinished)
        known = "the adapter was reset and now reports an unfinished firmware update; run the update";
    else if (result == settings::FactoryResetResult::ResetRefused)
        known = failure == link::ExchangeFailure::WriteFailed
            ? "the reset (AT&F) was not sent; nothing changed"
            : "the reset (AT&F) was not answered with success";
    sayError(QStringLiteral("stopped by %1: %2").arg(QLatin1String(link::signalName(signo)), QLatin1String(known)));
}

// The reset in the history, whatever its outcome.
void recordReset(LinkStack& stack, const AutomaticBackup& backup, settings::FactoryResetResult result,
                 const settings::DeviceSettings& after)
{
    QString error;
    // The ROM text from before the reset comes from the backup and stays empty when backup.read is
    // false. A history that cannot be kept gives a warning only and does not change the exit code.
    if (!settings::recordResetInHistory(QStringLiteral("ravonelctl"), stack.session,
                                        backup.read ? backup.settings.romText : QString(), result, after, backup.path,
                                        &error))
        sayWarning(QStringLiteral("warning: the history could not be kept: %1").arg(error));
}
} // namespace

int runReset(const CliOptions& options)
{
    LinkStack stack(options);
    const auto asked = [&options](const QString& port) { return irreversibleAsk(options, port)->question; };
    if (!confirmIrreversible(options, stack, asked, "reset"))
        return exitNothingSent;
    // Entered as false before the session is opened, so that the early returns below leave a
    // document that says no reset was done. Only a result of Done turns it to true.
    commandResult().insert(QStringLiteral("reset"), false);
    if (!stack.openSession())
        return 1;
    // Has to come before restoreFactorySettings, which replaces the very values this backup keeps.
    const AutomaticBackup written = writeAutomaticBackup(stack, settings::BackupOperation::BeforeReset);
    const QString backup = written.shown;
    settings::DeviceSettings deviceSettings;
    ResetFailure failure;
    // A signal stops the sequence once the command in flight is answered.
    link::SignalHold hold("ravonelctl: ");
    hold.hold();
    stack.serial.setCommandGate([&hold] { return hold.caught() == 0; });
    failure.result =
        settings::restoreFactorySettings(stack.session, deviceSettings, &failure.read);
    // Stands before the signal branch and the failure branch, because either can leave the
    // function and the attempt would then be missing from the history.
    recordReset(stack, written, failure.result, deviceSettings);
    if (const int signo = hold.caught()) {
        reportStopped(failure.result, stack.exchange.lastFailure(), signo);
        // A signal may arrive after the last command was answered. The result is then Done and the
        // document says true, while its exit code is still 128 plus the signal number, such as 130
        // for SIGINT (2).
        commandResult().insert(QStringLiteral("reset"), failure.result == settings::FactoryResetResult::Done);
        if (options.json)
            finishDocument(options.command, 128 + signo);
        // Closed by hand, since a process that ends by a signal runs no destructors.
        stack.serial.closePort();
        hold.endIfCaught(); // a calling shell sees the command ended by the signal
    }
    if (failure.result != settings::FactoryResetResult::Done) {
        failure.resetExchange = stack.exchange.lastFailure();
        // This path has not closed the port itself, so a port that is no longer open here means
        // the line went away during the sequence.
        failure.lineHungUp = !stack.serial.isOpen();
        sayError(resetFailureMessage(failure));
        stack.reportLineFindings();
        return 1;
    }
    commandResult().insert(QStringLiteral("reset"), true);
    commandResult().insert(QStringLiteral("romText"), jsonOfText(deviceSettings.romText));
    if (options.json)
        return 0;
    // The ROM text is the adapter's reply: escaped like every reply printed.
    QByteArray text = "the adapter is back at its factory settings (" + link::printable(deviceSettings.romText).toUtf8()
        + "); they are not stored until \"ravonelctl store\"\n";
    if (!backup.isEmpty())
        text += "the settings before the reset are in the backup " + backup.toUtf8() + '\n';
    return writeOut(text) ? 0 : 1;
}

} // namespace ravonel::cli

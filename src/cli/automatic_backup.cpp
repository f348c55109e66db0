/*
 * Saves the adapter's settings before a command changes them, either by reading them through the
 * session or from settings the caller already has. Success puts the path into the JSON result; a
 * failure becomes a warning and an empty path, and the caller goes on.
 */
#include "cli/automatic_backup.h"
#include "cli/json_output.h"
#include "cli/read_messages.h"
#include "link/printable_text.h"
#include "link/trace_recorder.h"
#include "settings/automatic_backup.h"

namespace ravonel::cli {

namespace {
void sayBackupUnwritten(const QString& shown, const QString& error, settings::BackupOperation operation)
{
    sayWarning(QStringLiteral("warning: the backup %1 could not be written: %2; going on with the %3")
                   .arg(shown, link::printable(error), settings::operationName(operation)));
}
} // namespace

AutomaticBackup writeAutomaticBackup(LinkStack& stack, settings::BackupOperation operation)
{
    AutomaticBackup taken;
    // read stays false here, so the caller can tell that no settings were taken.
    if (stack.options.noBackup)
        return taken;
    const settings::AutomaticBackup backup = settings::writeAutomaticBackup(
        stack.session, nullptr, QDateTime::currentDateTime(), operation,
        stack.progress.stepHook(QStringLiteral("reading for the backup")));
    stack.progress.clear();
    const QString shown = QString::fromLatin1(link::quoteTraceBytes(backup.path.toUtf8()));
    // A failed write still means a complete read, so the caller can use the settings even when
    // there is no backup file.
    taken.read = backup.result == settings::AutomaticBackup::Result::Written
        || backup.result == settings::AutomaticBackup::Result::WriteFailed;
    // Copied whatever the result, so read has to be checked before the settings are relied on.
    taken.settings = backup.settings;
    switch (backup.result) {
    case settings::AutomaticBackup::Result::Written:
        commandResult().insert(QStringLiteral("backup"), backup.path);
        taken.shown = shown;
        taken.path = backup.path;
        return taken;
    // Gives no warning, as nothing went wrong.
    case settings::AutomaticBackup::Result::Skipped:
        break;
    case settings::AutomaticBackup::Result::ReadFailed:
        sayWarning(QStringLiteral("warning: no backup was written, reading the settings failed: %1; going on with "
                                  "the %2")
                       .arg(readFailureMessage(backup.read), settings::operationName(operation)));
        break;
    case settings::AutomaticBackup::Result::WriteFailed:
        sayBackupUnwritten(shown, backup.error, operation);
        break;
    }
    return taken;
}

QString keepAutomaticBackup(LinkStack& stack, const settings::DeviceSettings& current,
                            settings::BackupOperation operation)
{
    const settings::BackupWrite backup = settings::writeBackup(
        current, QDateTime::currentDateTime(), {operation, stack.session.port(), stack.session.devicePath()});
    // The quoted form is for messages only; the JSON result gets the path as it is.
    const QString shown = QString::fromLatin1(link::quoteTraceBytes(backup.path.toUtf8()));
    if (!backup.written) {
        sayBackupUnwritten(shown, backup.error, operation);
        return QString();
    }
    commandResult().insert(QStringLiteral("backup"), backup.path);
    return shown;
}

} // namespace ravonel::cli

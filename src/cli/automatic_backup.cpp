#include "cli/automatic_backup.h"
#include "cli/json_output.h"
#include "cli/read_messages.h"
#include "link/printable_text.h"
#include "link/trace_recorder.h"
#include "settings/read_settings.h"

namespace ravonel::cli {

QString writeAutomaticBackup(LinkStack& stack, settings::BackupOperation operation)
{
    if (stack.options.noBackup || stack.connection.deviceState == link::UpdateUnfinished)
        return QString();
    settings::DeviceSettings current;
    settings::ReadFailure failure;
    const bool read = settings::readAllSettings(stack.exchange, current, &failure,
                                                stack.progress.stepHook(QStringLiteral("reading for the backup")));
    stack.progress.clear();
    if (!read) {
        sayWarning(QStringLiteral("warning: no backup was written, reading the settings failed: %1; going on with "
                                  "the %2")
                       .arg(readFailureMessage(failure), settings::operationName(operation)));
        return QString();
    }
    return keepAutomaticBackup(stack, current, operation);
}

QString keepAutomaticBackup(LinkStack& stack, const settings::DeviceSettings& current,
                            settings::BackupOperation operation)
{
    const settings::BackupWrite backup = settings::writeBackup(
        current, QDateTime::currentDateTime(), {operation, stack.connection.comPortNumber, stack.serial.lastPath()});
    const QString shown = QString::fromLatin1(link::quoteTraceBytes(backup.path.toUtf8()));
    if (!backup.written) {
        sayWarning(QStringLiteral("warning: the backup %1 could not be written: %2; going on with the %3")
                       .arg(shown, link::printable(backup.error), settings::operationName(operation)));
        return QString();
    }
    commandResult().insert(QStringLiteral("backup"), backup.path);
    return shown;
}

} // namespace ravonel::cli

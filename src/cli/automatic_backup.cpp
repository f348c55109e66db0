#include "cli/automatic_backup.h"
#include "cli/json_output.h"
#include "cli/read_messages.h"
#include "link/trace_recorder.h"
#include "settings/backup_store.h"
#include "settings/read_settings.h"
#include <cstdio>

namespace ravonel::cli {

namespace {
// The backup of settings already read; the path written, empty when none was.
QString keep(const settings::DeviceSettings& current, const char* action, QString& shown)
{
    const settings::BackupWrite backup = settings::writeBackup(current, QDateTime::currentDateTime());
    shown = QString::fromLatin1(link::quoteTraceBytes(backup.path.toUtf8()));
    if (!backup.written) {
        sayWarning(QStringLiteral("warning: the backup %1 could not be written: %2; going on with the %3")
                       .arg(shown, backup.error, QLatin1String(action)));
        shown.clear();
        return QString();
    }
    commandResult().insert(QStringLiteral("backup"), backup.path);
    return backup.path;
}
} // namespace

AutomaticBackup writeAutomaticBackup(LinkStack& stack, const char* action)
{
    AutomaticBackup result;
    if (stack.options.noBackup || stack.connection.deviceState == link::UpdateUnfinished)
        return result;
    settings::ReadFailure failure;
    result.read = settings::readAllSettings(stack.exchange, result.settings, &failure,
                                            stack.progress.stepHook(QStringLiteral("reading for the backup")));
    stack.progress.clear();
    if (!result.read) {
        sayWarning(QStringLiteral("warning: no backup was written, reading the settings failed: %1; going on with "
                                  "the %2")
                       .arg(readFailureMessage(failure), QLatin1String(action)));
        return result;
    }
    result.path = keep(result.settings, action, result.shown);
    return result;
}

QString keepAutomaticBackup(const settings::DeviceSettings& current, const char* action)
{
    QString shown;
    keep(current, action, shown);
    return shown;
}

} // namespace ravonel::cli

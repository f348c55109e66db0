#include "cli/automatic_backup.h"
#include "cli/read_messages.h"
#include "link/trace_recorder.h"
#include "settings/backup_store.h"
#include "settings/read_settings.h"
#include <cstdio>

namespace ravonel::cli {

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
        std::fprintf(stderr, "ravonelctl: warning: no backup was written, reading the settings failed: %s; going "
                             "on with the %s\n", qPrintable(readFailureMessage(failure)), action);
        return result;
    }
    const settings::BackupWrite backup = settings::writeBackup(result.settings, QDateTime::currentDateTime());
    const QString shown = QString::fromLatin1(link::quoteTraceBytes(backup.path.toUtf8()));
    if (!backup.written) {
        std::fprintf(stderr, "ravonelctl: warning: the backup %s could not be written: %s; going on with the %s\n",
                     qPrintable(shown), qPrintable(backup.error), action);
        return result;
    }
    result.shown = shown;
    result.path = backup.path;
    return result;
}

} // namespace ravonel::cli

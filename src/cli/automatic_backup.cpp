#include "cli/automatic_backup.h"
#include "cli/read_messages.h"
#include "link/printable_text.h"
#include "link/trace_recorder.h"
#include "settings/backup_store.h"
#include "settings/read_settings.h"
#include <cstdio>

namespace ravonel::cli {

QString writeAutomaticBackup(LinkStack& stack, settings::BackupOperation operation)
{
    const QByteArray action = settings::operationName(operation).toLatin1();
    if (stack.options.noBackup || stack.connection.deviceState == link::UpdateUnfinished)
        return QString();
    settings::DeviceSettings current;
    settings::ReadFailure failure;
    const bool read = settings::readAllSettings(stack.exchange, current, &failure,
                                                stack.progress.stepHook(QStringLiteral("reading for the backup")));
    stack.progress.clear();
    if (!read) {
        std::fprintf(stderr, "ravonelctl: warning: no backup was written, reading the settings failed: %s; going "
                             "on with the %s\n", qPrintable(readFailureMessage(failure)), action.constData());
        return QString();
    }
    const settings::BackupWrite backup = settings::writeBackup(
        current, QDateTime::currentDateTime(),
        {operation, stack.connection.comPortNumber, stack.serial.lastPath()});
    const QString shown = QString::fromLatin1(link::quoteTraceBytes(backup.path.toUtf8()));
    if (!backup.written) {
        std::fprintf(stderr, "ravonelctl: warning: the backup %s could not be written: %s; going on with the %s\n",
                     qPrintable(shown), qPrintable(link::printable(backup.error)), action.constData());
        return QString();
    }
    return shown;
}

} // namespace ravonel::cli

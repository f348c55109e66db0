#include "cli/automatic_backup.h"
#include "cli/read_messages.h"
#include "link/trace_recorder.h"
#include "settings/automatic_backup.h"
#include <cstdio>

namespace ravonel::cli {

QString writeAutomaticBackup(LinkStack& stack, const char* action)
{
    if (stack.options.noBackup)
        return QString();
    const settings::AutomaticBackup backup = settings::writeAutomaticBackup(
        stack.session, nullptr, QDateTime::currentDateTime(),
        stack.progress.stepHook(QStringLiteral("reading for the backup")));
    stack.progress.clear();
    const QString shown = QString::fromLatin1(link::quoteTraceBytes(backup.path.toUtf8()));
    switch (backup.result) {
    case settings::AutomaticBackup::Result::Written:
        return shown;
    case settings::AutomaticBackup::Result::Skipped:
        break;
    case settings::AutomaticBackup::Result::ReadFailed:
        std::fprintf(stderr, "ravonelctl: warning: no backup was written, reading the settings failed: %s; going "
                             "on with the %s\n", qPrintable(readFailureMessage(backup.read)), action);
        break;
    case settings::AutomaticBackup::Result::WriteFailed:
        std::fprintf(stderr, "ravonelctl: warning: the backup %s could not be written: %s; going on with the %s\n",
                     qPrintable(shown), qPrintable(backup.error), action);
        break;
    }
    return QString();
}

} // namespace ravonel::cli

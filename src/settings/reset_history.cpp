/*
 * Builds one history entry for a factory reset and appends it, leaving out the optional texts that
 * are empty.
 */
#include "settings/reset_history.h"
#include "link/history_file.h"

namespace ravonel::settings {

bool recordResetInHistory(const QString& program, const link::AdapterSession& session, const QString& romBefore,
                          FactoryResetResult result, const DeviceSettings& after, const QString& backup,
                          QString* error)
{
    QJsonObject entry = link::historyEntry(QStringLiteral("reset"), program, session.port(), session.devicePath());
    // Every result but Done counts as failed, even when the reset itself succeeded and the read
    // after it did not.
    entry.insert(QStringLiteral("outcome"),
                 result == FactoryResetResult::Done ? QStringLiteral("done") : QStringLiteral("failed"));
    if (!romBefore.isEmpty())
        entry.insert(QStringLiteral("romBefore"), romBefore);
    // After a failure the copy may still hold the text from before the reset.
    if (result == FactoryResetResult::Done && !after.romText.isEmpty())
        entry.insert(QStringLiteral("romAfter"), after.romText);
    if (!backup.isEmpty())
        entry.insert(QStringLiteral("backup"), backup);
    return link::appendHistory(entry, error);
}

} // namespace ravonel::settings

/*
 * Translates the steps of writing settings back to and from their words on the progress channel,
 * and builds the shell command that finishes the work.
 */
#include "update/settings_not_kept.h"

namespace ravonel::update {

QString finishingCommand(const QString& shownFile)
{
    return QStringLiteral("ravonelctl apply --changed %1 && ravonelctl store").arg(shownFile);
}

QByteArray stepName(SettingsNotKept::Step step)
{
    switch (step) {
    case SettingsNotKept::Step::Reading:
        return "read";
    case SettingsNotKept::Step::Writing:
        return "write";
    case SettingsNotKept::Step::Storing:
        return "store";
    }
    return {};
}

// Matches against stepName() itself, so both directions share one spelling; a step absent from
// this list is never recognised.
std::optional<SettingsNotKept::Step> stepNamed(QByteArrayView name)
{
    for (const SettingsNotKept::Step step :
         {SettingsNotKept::Step::Reading, SettingsNotKept::Step::Writing, SettingsNotKept::Step::Storing})
        if (name == stepName(step))
            return step;
    return std::nullopt;
}

} // namespace ravonel::update

#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace ravonel::update {

// Why the settings from before an update were not all written back after
// it, as the transfer process reports it to the desktop program.
struct SettingsNotKept {
    enum class Step { Reading, Writing, Storing };
    Step step = Step::Writing;
    QString setting;    // the register that failed ("$A1"), empty unless writing
    QString finishFile; // the settings to finish with; empty when none was written
};

// The commands that finish the work with file: "ravonelctl apply --changed
// FILE && ravonelctl store" (file quoted as the caller prints it).
QString finishingCommand(const QString& shownFile);

// "read", "write", "store" as the progress channel names the step; the step
// for such a name, or nothing.
QByteArray stepName(SettingsNotKept::Step step);
std::optional<SettingsNotKept::Step> stepNamed(QByteArrayView name);

} // namespace ravonel::update

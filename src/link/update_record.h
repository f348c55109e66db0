#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace ravonel::link {

// Where a firmware update that runs in a process of its own leaves word of
// itself: $XDG_STATE_HOME/ravonel (~/.local/state/ravonel when unset).
//   update-running  "pid=N" and "device=PATH" while the transfer owns the port
//   update-result   the outcome of the last transfer, kept after its end
//   update.log      what the transfer process of the desktop program printed
QString updateStateDirectory();
QString updateResultPath();
QString updateLogPath();

struct RunningUpdate {
    qint64 pid = 0;
    QString device;
};

// Notes that this process runs an update on device from now on. False when
// the note could not be written (the update goes on without it).
bool recordRunningUpdate(const QString& device);
// Removes the note, if it is this process's.
void clearRunningUpdate();
// The update another live process runs on device, if one does. Reads no
// more than a small regular file and never waits.
std::optional<RunningUpdate> runningUpdateOn(const QString& device);

// Replaces the result file with text (QSaveFile); false when it failed.
bool writeUpdateResult(const QByteArray& text);

} // namespace ravonel::link

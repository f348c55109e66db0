#pragma once
#include "link/whole_file.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace ravonel::link {

// Where a firmware update leaves word of itself, per device, in
// link::deviceStateFolder(device) ($XDG_STATE_HOME/ravonel/devices/NAME):
//   update-running  "pid=N", "start=T" (the process's start time, as
//                   /proc/N/stat gives it) and "device=PATH" while the
//                   transfer owns the port
//   update-result   the outcome of the device's last transfer, kept after
//                   its end ("result=..." lines; "result=cut" when the
//                   transfer process ended without one)
//   update.log      what the desktop program's transfer process printed
QString updateRunningPath(const QString& device);
QString updateResultPath(const QString& device);
QString updateLogPath(const QString& device);

struct RunningUpdate {
    qint64 pid = 0;
    qint64 startTime = 0;
    QString device;
    QString note; // the note's path, for a message
};

// The start time of a live process (field 22 of /proc/PID/stat), if it runs.
std::optional<qint64> processStartTime(qint64 pid);

// Notes that this process runs an update on device from now on; call it
// once the port is open (the note counts only while its process holds the
// port's lock). A note that cannot be written never stops the update.
FileWrite recordRunningUpdate(const QString& device);
// Removes device's note, if it is this process's.
void clearRunningUpdate(const QString& device);

// The update another process runs on device: its note names a process that
// lives with the same start time and holds the port's lock. Any other note
// is stale and removed; when the process it names is gone (killed, crashed)
// without leaving a result, "result=cut" is kept for the device. Reads
// no more than a small regular file and never waits.
std::optional<RunningUpdate> runningUpdateOn(const QString& device);

// Replaces device's result file with text; written whole or not at all.
FileWrite writeUpdateResult(const QString& device, const QByteArray& text);
// The record kept when a transfer process ended without its result.
QByteArray cutTransferRecord(const QString& device, qint64 pid);

} // namespace ravonel::link

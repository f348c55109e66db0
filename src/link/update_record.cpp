/*
 * Keeps a note on disk of the update that owns a device and judges whether such a note still
 * holds. recordRunningUpdate writes pid, start time and device; runningUpdateOn reads them back
 * and compares them with /proc and the port lock. A note that fails the comparison is removed,
 * after a cut record where its process is gone. clearRunningUpdate takes the note away at a normal
 * end.
 */
#include "link/update_record.h"
#include "link/port_lock.h"
#include "link/small_file.h"
#include "link/state_folder.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <climits>

namespace ravonel::link {

namespace {
constexpr qint64 largestRecord = 4096;
constexpr int startTimeField = 22; // of /proc/PID/stat, counted from 1

// Brings a link and its target to one spelling, so that a note made through a by-id name matches
// /dev/ttyUSB0. A device that is gone keeps its absolute path.
QString comparable(const QString& device)
{
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(device).absoluteFilePath() : canonical;
}

QByteArray fieldOf(const QByteArray& record, QByteArrayView key)
{
    // The "=" must follow the key at once: "pid" does not match "pids=4". The first such line
    // wins, and a missing key looks the same as an empty value.
    for (const QByteArray& line : record.split('\n'))
        if (line.startsWith(key) && line.size() > key.size() && line[key.size()] == '=')
            return line.mid(key.size() + 1);
    return {};
}

bool holdsPortLock(qint64 pid, const QString& device)
{
    const PortLock lock = readPortLock(device);
    if (lock.file.isEmpty())
        return true; // no folder holds locks here: the process alone decides
    return lock.exists && lock.pid == pid && lock.running;
}

QByteArray thisProcess()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}
} // namespace

QString updateRunningPath(const QString& device)
{
    return deviceStateFolder(device) + QStringLiteral("/update-running");
}

QString updateResultPath(const QString& device)
{
    return deviceStateFolder(device) + QStringLiteral("/update-result");
}

QString updateLogPath(const QString& device)
{
    return deviceStateFolder(device) + QStringLiteral("/update.log");
}

std::optional<qint64> processStartTime(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return std::nullopt;
    const SmallFile stat = readSmallFile(QStringLiteral("/proc/%1/stat").arg(pid), largestRecord);
    // "PID (COMMAND) STATE ..." where COMMAND may hold spaces and ")".
    const qsizetype end = stat.bytes.lastIndexOf(')');
    if (!stat.regular() || end < 0)
        return std::nullopt;
    // The text after ") " starts with field 3, the state, so field 22 is at index 19. value gives
    // an empty array when the list is shorter, and the conversion then fails.
    const QList<QByteArray> fields = stat.bytes.mid(end + 2).split(' ');
    bool ok = false;
    const qint64 start = fields.value(startTimeField - 3).toLongLong(&ok);
    return ok ? std::optional<qint64>(start) : std::nullopt;
}

FileWrite recordRunningUpdate(const QString& device)
{
    const qint64 pid = QCoreApplication::applicationPid();
    return writeStateFile(updateRunningPath(device), "pid=" + QByteArray::number(pid) + "\nstart="
                                                         + QByteArray::number(processStartTime(pid).value_or(0))
                                                         + "\ndevice=" + QFile::encodeName(comparable(device)) + '\n');
}

void clearRunningUpdate(const QString& device)
{
    const QString path = updateRunningPath(device);
    const SmallFile note = readSmallFile(path, largestRecord);
    // Another process may have replaced the note; its pid differs and the note stays.
    if (note.regular() && fieldOf(note.bytes, "pid") == thisProcess())
        QFile::remove(path);
}

std::optional<RunningUpdate> runningUpdateOn(const QString& device)
{
    if (device.isEmpty())
        return std::nullopt;
    tightenStateFolder();
    const QString path = updateRunningPath(device);
    const SmallFile note = readSmallFile(path, largestRecord);
    // Other kinds go on, but regular() guards each decision: a link or FIFO in the note's place is
    // removed and leaves no record.
    if (note.kind == SmallFile::Kind::Missing)
        return std::nullopt;
    RunningUpdate running;
    running.note = path;
    running.device = QFile::decodeName(fieldOf(note.bytes, "device"));
    bool ok = false;
    running.pid = fieldOf(note.bytes, "pid").toLongLong(&ok);
    if (!ok)
        running.pid = 0;
    running.startTime = fieldOf(note.bytes, "start").toLongLong();
    if (note.regular() && running.pid == QCoreApplication::applicationPid())
        return std::nullopt; // this process's own
    const std::optional<qint64> start = processStartTime(running.pid);
    // Tells a reused pid apart: a note with pid 812 and start 5000 does not mean a process 812
    // started at 9000.
    const bool sameProcess = start && *start == running.startTime;
    if (note.regular() && sameProcess && running.device == comparable(device) && holdsPortLock(running.pid, device))
        return running;
    // Stale. A process that ended without removing its note ended without
    // reporting, so the firmware may be incomplete.
    if (note.regular() && running.pid > 0 && !sameProcess)
        writeUpdateResult(device, cutTransferRecord(device, running.pid));
    // Comes after the record is written, so that a program ended in between leaves the note for
    // the next call to judge again.
    QFile::remove(path);
    return std::nullopt;
}

FileWrite writeUpdateResult(const QString& device, const QByteArray& text)
{
    return writeStateFile(updateResultPath(device), text);
}

QByteArray cutTransferRecord(const QString& device, qint64 pid)
{
    return "result=cut\ndevice=" + QFile::encodeName(comparable(device)).toPercentEncoding("/") + "\npid="
        + QByteArray::number(pid) + "\nreason=the transfer process ended without a result; the firmware may be "
                                    "incomplete\n";
}

} // namespace ravonel::link

/*
 * Stages the files of a running update for tests: a note in the device's folder below the state
 * home and, on request, the port's lock file. The path functions give tests the same locations the
 * writer uses.
 */
#include "update_notes.h"
#include "link/state_folder.h"
#include "link/update_record.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ravonel::test {

namespace {
QString deviceFolder(const QString& stateHome, const QString& device)
{
    return stateHome + QStringLiteral("/ravonel/devices/") + link::deviceFileName(device);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // The folder comes first because opening a file does not create its parents; a short write
    // counts as failure.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(content) == content.size();
}
} // namespace

QString updateNotePath(const QString& stateHome, const QString& device)
{
    return deviceFolder(stateHome, device) + QStringLiteral("/update-running");
}

QString updateResultPath(const QString& stateHome, const QString& device)
{
    return deviceFolder(stateHome, device) + QStringLiteral("/update-result");
}

bool writeUpdateNote(const QString& stateHome, const QString& device, qint64 pid, qint64 startTime,
                     const QString& lockFolder)
{
    const qint64 start = startTime != 0 ? startTime : link::processStartTime(pid).value_or(0);
    // Resolves symbolic links and is empty for a path that does not exist, so the device must
    // exist to be named in the note.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    if (!writeFile(updateNotePath(stateHome, device), "pid=" + QByteArray::number(pid) + "\nstart="
                                                           + QByteArray::number(start) + "\ndevice="
                                                           + QFile::encodeName(canonical) + '\n'))
        return false;
    if (lockFolder.isEmpty())
        return true;
    // Drops the leading "/dev/": /dev/pts/3 becomes pts/3, and its lock file LCK..pts_3.
    QString name = canonical.mid(5);
    name.replace(u'/', u'_');
    return writeFile(lockFolder + QStringLiteral("/LCK..") + name,
                     QByteArray::number(pid) + "\nravonelctl\nlocalhost\n");
}

} // namespace ravonel::test

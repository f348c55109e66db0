/*
 * Takes the lock folder from a sample device's lock path, then maps each matching file of the
 * effective user back to its device and passes that device's lock to removeStaleLock.
 */
#include "stale_locks.h"
#include "link/port_lock.h"
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace ravonel::test {

void removeOwnStalePtyLocks()
{
    const QFileInfo sample(link::portLockFile(QStringLiteral("/dev/pts/0")));
    if (sample.fileName().isEmpty())
        return;
    const QDir folder = sample.dir();
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("LCK..pts_*")}, QDir::Files | QDir::System)) {
        if (file.ownerId() != ::geteuid())
            continue;
        // The prefix "LCK..pts_" is nine characters, so "LCK..pts_7" gives "/dev/pts/7".
        const QString device = QStringLiteral("/dev/pts/") + file.fileName().mid(9);
        const link::PortLock lock = link::readPortLock(device);
        // Acts only when the device's lock is the very file listed, whose owner was checked.
        if (lock.file == file.absoluteFilePath())
            link::removeStaleLock(lock);
    }
}

} // namespace ravonel::test

/*
 * Replaces a file as a whole and creates folders for the user alone. writeWholeFile looks at the
 * target, fills a temporary file and renames it into place; written turns true only after the
 * rename, and the earlier returns carry a reason. makePrivateFolder climbs to the nearest path
 * that exists, creates the missing folders downward and checks the end result.
 */
#include "link/whole_file.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr mode_t privateFolderMode = 0700;
constexpr mode_t privateFileMode = 0600;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

FileWrite writeWholeFile(const QString& path, QByteArrayView content)
{
    FileWrite result;
    result.path = path;
    struct stat existing {};
    const bool exists = ::lstat(QFile::encodeName(path).constData(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        result.reason = QStringLiteral("it is a symbolic link");
        return result;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        result.reason = QStringLiteral("it is not a regular file");
        return result;
    }
    // The new content goes to a file of its own beside path and is renamed
    // over it: the rename replaces whatever is at path, a link put there
    // meanwhile included, and never writes into another file.
    QSaveFile file(path);
    // The fallback would write straight into path where no temporary file can be made, and a
    // failure halfway would leave a cut file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        result.reason = file.errorString();
        return result;
    }
    // Done before the first byte is written, so that a new file's content is not open to others
    // meanwhile.
    if (!exists && ::fchmod(file.handle(), privateFileMode) != 0) {
        result.reason = systemReason(errno);
        file.cancelWriting();
        return result;
    }
    // Written past Qt's buffer, so that the system's own reason (ENOSPC,
    // EFBIG, EIO) is what the message gives.
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t n = ::write(file.handle(), content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno; taking it as a full disk also keeps the loop from
            // spinning.
            result.reason = systemReason(n < 0 ? errno : ENOSPC);
            file.cancelWriting();
            return result;
        }
        done += n;
    }
    // Cleared so that a value left by an earlier call is not reported as the reason commit failed.
    errno = 0;
    if (!file.commit()) { // flushes to the disk, then renames into place
        result.reason = errno != 0 ? systemReason(errno) : file.errorString();
        return result;
    }
    result.written = true;
    return result;
}

bool makePrivateFolder(const QString& folder, QString* reason)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    QString existing = absolute;
    struct stat info {};
    // With only /a there, /a/b/c puts /a/b before /a/b/c in missing, the order mkdir needs. An
    // error other than ENOENT, such as EACCES, ends the climb.
    while (::stat(QFile::encodeName(existing).constData(), &info) != 0) {
        if (errno != ENOENT || existing == QLatin1String("/")) {
            if (reason)
                *reason = QStringLiteral("%1: %2").arg(existing, systemReason(errno));
            return false;
        }
        missing.prepend(existing);
        existing = QFileInfo(existing).path();
    }
    if (!S_ISDIR(info.st_mode)) {
        if (reason)
            *reason = QStringLiteral("%1 is not a folder").arg(existing);
        return false;
    }
    for (const QString& part : std::as_const(missing)) {
        // EEXIST is no failure here: another process may have made the folder meanwhile, and the
        // last stat decides.
        if (::mkdir(QFile::encodeName(part).constData(), privateFolderMode) != 0 && errno != EEXIST) {
            if (reason)
                *reason = QStringLiteral("%1: %2").arg(part, systemReason(errno));
            return false;
        }
    }
    // Only when nothing was missing does info describe the folder itself; otherwise it is an
    // ancestor, such as the home folder, whose permissions must stay.
    if (missing.isEmpty() && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::chmod(QFile::encodeName(absolute).constData(), info.st_mode & 07700);
    if (::stat(QFile::encodeName(absolute).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (reason)
            *reason = QStringLiteral("%1 is not a folder").arg(absolute);
        return false;
    }
    return true;
}

} // namespace ravonel::link

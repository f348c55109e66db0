/*
 * Reads a file into memory up to a byte limit, or reports what stands at the path when it is not a
 * regular file. readSmallFile checks the type by name, opens, checks again on the descriptor and
 * only then reads. System call errors pass through failed(), which turns errno into a kind, and
 * describeFileKind words the result for a message.
 */
#include "link/small_file.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
SmallFile::Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return SmallFile::Kind::Regular;
    if (S_ISLNK(mode))
        return SmallFile::Kind::SymbolicLink;
    if (S_ISFIFO(mode))
        return SmallFile::Kind::Fifo;
    if (S_ISDIR(mode))
        return SmallFile::Kind::Directory;
    if (S_ISSOCK(mode))
        return SmallFile::Kind::Socket;
    return SmallFile::Kind::Device;
}

SmallFile failed(int error)
{
    SmallFile file;
    // ENOTDIR means a parent in the path is no directory, so nothing can exist there. ELOOP is
    // also what open gives, under O_NOFOLLOW, for a link that took the file's place after lstat.
    file.kind = error == ENOENT || error == ENOTDIR ? SmallFile::Kind::Missing
        : error == ELOOP                            ? SmallFile::Kind::SymbolicLink
                                                    : SmallFile::Kind::Unreadable;
    file.error = error;
    return file;
}
} // namespace

SmallFile readSmallFile(const QString& path, qint64 limit)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    // lstat reports a link as itself. Other kinds return before open, which could block on a FIFO
    // or act on a device.
    if (::lstat(native.constData(), &before) != 0)
        return failed(errno);
    SmallFile file;
    file.kind = kindOf(before.st_mode);
    if (file.kind != SmallFile::Kind::Regular)
        return file;
    // O_NONBLOCK keeps this from hanging should a FIFO have replaced the file since lstat.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        // Saved first, as close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    file.kind = kindOf(opened.st_mode);
    if (file.kind == SmallFile::Kind::Regular) {
        // One byte more than the limit tells a longer file, even one that grows meanwhile.
        file.bytes.resize(std::max<qint64>(limit, 0) + 1);
        qsizetype got = 0;
        while (got < file.bytes.size()) {
            const ssize_t n = ::read(fd, file.bytes.data() + got, size_t(file.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                // Drops the bytes read so far; the kind is no longer Regular, so the trimming
                // below is skipped.
                file = failed(errno);
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (file.kind == SmallFile::Kind::Regular) {
            // With limit 4096 the buffer holds 4097: a 4096-byte file stays Regular, a 5000-byte
            // one gives got = 4097, keeps its first 4096 bytes and becomes TooLarge.
            file.bytes.resize(std::min<qsizetype>(got, limit));
            if (got > limit)
                file.kind = SmallFile::Kind::TooLarge;
        }
    }
    ::close(fd);
    return file;
}

QString describeFileKind(const SmallFile& file)
{
    switch (file.kind) {
    case SmallFile::Kind::Regular:
        return QStringLiteral("a file");
    case SmallFile::Kind::TooLarge:
        return QStringLiteral("a file too large to be one");
    case SmallFile::Kind::Missing:
        return QStringLiteral("missing");
    case SmallFile::Kind::SymbolicLink:
        return QStringLiteral("a symbolic link");
    case SmallFile::Kind::Fifo:
        return QStringLiteral("a FIFO");
    case SmallFile::Kind::Directory:
        return QStringLiteral("a directory");
    case SmallFile::Kind::Device:
        return QStringLiteral("a device");
    case SmallFile::Kind::Socket:
        return QStringLiteral("a socket");
    case SmallFile::Kind::Unreadable:
        return QStringLiteral("unreadable (%1)").arg(QString::fromLocal8Bit(std::strerror(file.error)));
    }
    return {};
}

} // namespace ravonel::link

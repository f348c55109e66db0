#include "link/port_choice_file.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravonel::link {

namespace {
constexpr int maxLinkDepth = 40; // as the kernel's own limit for a path

bool isRegularFile(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// The file a chain of symbolic links ends in; path itself when it is none.
std::optional<QFileInfo> finalTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == maxLinkDepth)
            return std::nullopt;
        info.setFile(info.symLinkTarget());
    }
    return info;
}

bool writeWhole(QFileDevice& file, const QByteArray& content)
{
    return file.write(content) == content.size();
}

// For a directory that refuses new entries even to the file's owner with
// EPERM (sealed, immutable), where QSaveFile falls back only on EACCES.
bool overwriteInPlace(const QString& path, const QByteArray& content)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile file;
    if (!isRegularFile(fd) || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return file.resize(0) && writeWhole(file, content) && file.flush();
}
} // namespace

std::optional<char> readFirstByte(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Non-blocking, so that a FIFO put in its place meanwhile cannot hold us.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<char> first;
    char byte = 0;
    if (isRegularFile(fd) && ::read(fd, &byte, 1) == 1)
        first = byte;
    ::close(fd);
    return first;
}

bool writeRegularFile(const QString& path, const QByteArray& content)
{
    const std::optional<QFileInfo> target = finalTarget(path);
    if (!target || (target->exists() && !target->isFile()))
        return false;
    QSaveFile file(target->filePath());
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return target->exists() && overwriteInPlace(target->filePath(), content);
    if (!writeWhole(file, content)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ravonel::link

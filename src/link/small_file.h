#pragma once
#include <QByteArray>
#include <QString>

namespace ravonel::link {

// A file read from a folder that others may write (the lock folder, /tmp,
// the state folder): it is looked at with lstat first and opened only when
// it is a regular file, O_NONBLOCK | O_NOFOLLOW, checked again with fstat,
// so that a FIFO, a device or a symbolic link put there is named, never
// opened or waited on, and never more than the limit is read.
struct SmallFile {
    enum class Kind {
        Regular,      // bytes holds the whole file
        TooLarge,     // a regular file longer than the limit; bytes holds its first bytes
        Missing,
        SymbolicLink,
        Fifo,
        Directory,
        Device,
        Socket,
        Unreadable,   // error holds errno
    };
    Kind kind = Kind::Missing;
    QByteArray bytes;
    int error = 0;

    bool regular() const { return kind == Kind::Regular; }
};

SmallFile readSmallFile(const QString& path, qint64 limit);

// What the file is, for a sentence: "a FIFO", "a directory", "a symbolic
// link"...; for Unreadable the system's reason.
QString describeFileKind(const SmallFile& file);

} // namespace ravonel::link

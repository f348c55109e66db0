#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace ravonel::link {

// The file that remembers the port is read and written only when it is a
// regular file. A FIFO, a device or a directory under its name counts as no
// file: opening one could block for ever or talk to hardware.

// The first byte of the regular file at path; nothing when there is no such
// file, it is empty, or it cannot be read.
std::optional<char> readFirstByte(const QString& path);

// Replaces the content of the regular file at path, or creates it. A symbolic
// link keeps pointing where it pointed: the file it leads to is written. The
// new content replaces the old atomically where the directory allows it;
// where only the file itself is writable it is overwritten in place.
bool writeRegularFile(const QString& path, const QByteArray& content);

} // namespace ravonel::link

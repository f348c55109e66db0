#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace ravonel::emulator {

// Printable ASCII as it is, a backslash as \\, CR, LF, TAB and NUL as \r,
// \n, \t and \0, every other byte as \xHH.
QByteArray escapeBytes(QByteArrayView bytes);

// The reverse of escapeBytes; nothing when an escape is malformed.
std::optional<QByteArray> unescapeBytes(QByteArrayView text);

} // namespace ravonel::emulator

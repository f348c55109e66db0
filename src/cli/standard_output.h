#pragma once
#include <QByteArray>

namespace ravonel::cli {

// Writes the bytes to standard output; false, with a word on standard error,
// when that failed (a full disk, a closed pipe).
bool writeOut(const QByteArray& bytes);

} // namespace ravonel::cli

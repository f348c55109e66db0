#pragma once
#include <QByteArray>

namespace ravonel::cli {

// Writes the bytes to standard output; false, with a word on standard error,
// when that failed (a full disk, a closed pipe).
bool writeOut(const QByteArray& bytes);

// The exit code once everything printed is out: a command that succeeded
// but whose output was lost (a full disk, a closed pipe) fails with 1, and
// the word on standard error is said once.
int finishOutput(int exitCode);

} // namespace ravonel::cli

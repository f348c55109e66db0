#pragma once
#include "emulator/register_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace ravonel::emulator {

// A value as written in a command ("5", "0312345678", "123/45", "#") checked
// against the register's range, length limits and ROM version (hundredths).
// Gives the value in the form a query answers it, or nothing when the adapter
// refuses it. Numbers are plain decimal without sign or leading zeros.
std::optional<QByteArray> acceptWrittenValue(const RegisterSpec& reg, QByteArrayView written, int rom);

// The same check for a value in query form (an empty text is ""), as held in
// the state file or given at start. The ROM version does not restrict it.
bool isValidStoredValue(const RegisterSpec& reg, QByteArrayView stored);

} // namespace ravonel::emulator

/*
 * Decides whether a value fits a register and turns it into the form a query answers. The
 * register's kind picks one of three checks; each gives back the accepted bytes or nothing, and no
 * state is kept between calls. Stored values pass through the same checks once the two spellings
 * of an empty text or pair have been told apart.
 */
#include "emulator/register_value.h"

#include <algorithm>

namespace ravonel::emulator {

namespace {

constexpr int kNoRomLimit = 1 << 30;
// Five digits cannot overflow the int that toInt() gives, so its result needs no test.
constexpr qsizetype kLongestNumber = 5;

// True for an empty text as well, so callers that need a digit test for emptiness themselves.
bool allDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<QByteArray> acceptNumber(const RegisterSpec& reg, QByteArrayView written, int rom)
{
    if (written.isEmpty() || written.size() > kLongestNumber || !allDigits(written))
        return std::nullopt;
    if (written.size() > 1 && written.front() == '0')
        return std::nullopt;
    const int value = QByteArray(written.data(), written.size()).toInt();
    // Steps count from min, not from zero: with min 1 and step 5, 6 passes and 5 does not.
    if (value < reg.min || value > reg.max || (value - reg.min) % reg.step != 0)
        return std::nullopt;
    if (reg.highRom > 0 && value >= reg.highFrom && rom < reg.highRom)
        return std::nullopt;
    return QByteArray::number(value);
}

std::optional<QByteArray> acceptText(const RegisterSpec& reg, QByteArrayView written)
{
    if (written == "#")
        return QByteArray();
    if (written.isEmpty() || written.size() > reg.maxLength || !allDigits(written))
        return std::nullopt;
    return written.toByteArray();
}

std::optional<QByteArray> acceptPair(const RegisterSpec& reg, QByteArrayView written)
{
    if (written == "#")
        return QByteArray();
    if (written.isEmpty())
        return std::nullopt;
    // The first slash divides. In "12/3/4" the second one stays in the subaddress "3/4", which
    // then fails the digit check.
    const qsizetype slash = written.indexOf('/');
    const QByteArrayView address = slash < 0 ? written : written.first(slash);
    const QByteArrayView subaddress = slash < 0 ? QByteArrayView() : written.sliced(slash + 1);
    if (slash >= 0 && subaddress.isEmpty())
        return std::nullopt;
    if (address.size() > reg.maxLength || subaddress.size() > reg.maxSubLength)
        return std::nullopt;
    if (!allDigits(address) || !allDigits(subaddress))
        return std::nullopt;
    return written.toByteArray();
}

} // namespace

std::optional<QByteArray> acceptWrittenValue(const RegisterSpec& reg, QByteArrayView written, int rom)
{
    switch (reg.kind) {
    case RegisterKind::Number: return acceptNumber(reg, written, rom);
    case RegisterKind::Text: return acceptText(reg, written);
    case RegisterKind::Pair: return acceptPair(reg, written);
    }
    return std::nullopt;
}

bool isValidStoredValue(const RegisterSpec& reg, QByteArrayView stored)
{
    if (reg.kind != RegisterKind::Number && stored.isEmpty())
        return true;
    // "#" is only the written form of an empty value, and the checks for text and pair would
    // accept it.
    if (stored == "#")
        return false;
    return acceptWrittenValue(reg, stored, kNoRomLimit).has_value();
}

} // namespace ravonel::emulator

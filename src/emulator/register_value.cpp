#include "emulator/register_value.h"

#include <algorithm>

namespace ravonel::emulator {

namespace {

constexpr int kNoRomLimit = 1 << 30;
constexpr qsizetype kLongestNumber = 5;

bool allDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<QByteArray> acceptNumber(const RegisterSpec& spec, QByteArrayView written, int rom)
{
    if (written.isEmpty() || written.size() > kLongestNumber || !allDigits(written))
        return std::nullopt;
    if (written.size() > 1 && written.front() == '0')
        return std::nullopt;
    const int value = QByteArray(written.data(), written.size()).toInt();
    if (value < spec.min || value > spec.max || (value - spec.min) % spec.step != 0)
        return std::nullopt;
    if (spec.highRom > 0 && value >= spec.highFrom && rom < spec.highRom)
        return std::nullopt;
    return QByteArray::number(value);
}

std::optional<QByteArray> acceptText(const RegisterSpec& spec, QByteArrayView written)
{
    if (written == "#")
        return QByteArray();
    if (written.isEmpty() || written.size() > spec.maxLength || !allDigits(written))
        return std::nullopt;
    return written.toByteArray();
}

std::optional<QByteArray> acceptPair(const RegisterSpec& spec, QByteArrayView written)
{
    if (written == "#")
        return QByteArray();
    if (written.isEmpty())
        return std::nullopt;
    const qsizetype slash = written.indexOf('/');
    const QByteArrayView address = slash < 0 ? written : written.first(slash);
    const QByteArrayView subaddress = slash < 0 ? QByteArrayView() : written.sliced(slash + 1);
    if (slash >= 0 && subaddress.isEmpty())
        return std::nullopt;
    if (address.size() > spec.maxLength || subaddress.size() > spec.maxSubLength)
        return std::nullopt;
    if (!allDigits(address) || !allDigits(subaddress))
        return std::nullopt;
    return written.toByteArray();
}

} // namespace

std::optional<QByteArray> acceptWrittenValue(const RegisterSpec& spec, QByteArrayView written, int rom)
{
    switch (spec.kind) {
    case RegisterKind::Number: return acceptNumber(spec, written, rom);
    case RegisterKind::Text: return acceptText(spec, written);
    case RegisterKind::Pair: return acceptPair(spec, written);
    }
    return std::nullopt;
}

bool isValidStoredValue(const RegisterSpec& spec, QByteArrayView stored)
{
    if (spec.kind != RegisterKind::Number && stored.isEmpty())
        return true;
    if (stored == "#")
        return false;
    return acceptWrittenValue(spec, stored, kNoRomLimit).has_value();
}

} // namespace ravonel::emulator

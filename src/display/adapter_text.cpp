/*
 * Maps adapter text to readable characters one at a time through a single range check, either for
 * a plain text or for several lines whose LF is kept.
 */
#include "display/adapter_text.h"

namespace ravonel::display {

namespace {
constexpr char16_t firstKatakanaByte = 0xA1;
constexpr char16_t lastKatakanaByte = 0xDF;
constexpr char16_t firstHalfWidthKatakana = 0xFF61;
} // namespace

QChar displayCharOf(QChar byte)
{
    const char16_t code = byte.unicode();
    if (code >= 0x20 && code <= 0x7E)
        return byte;
    // Both ranges have 63 characters in the same order, so one offset serves: 0xB1 is 0x10 past
    // 0xA1 and gives U+FF71.
    if (code >= firstKatakanaByte && code <= lastKatakanaByte)
        return QChar(char16_t(firstHalfWidthKatakana + (code - firstKatakanaByte)));
    return QChar::ReplacementCharacter;
}

QString decodeAdapterText(QStringView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const QChar byte : bytes)
        text.append(displayCharOf(byte));
    return text;
}

QString decodeAdapterLines(QStringView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const QChar byte : bytes) {
        if (byte == u'\n')
            text.append(u'\n');
        else if (byte != u'\r') // a CR ends a line only together with the LF after it
            text.append(displayCharOf(byte));
    }
    return text;
}

} // namespace ravonel::display

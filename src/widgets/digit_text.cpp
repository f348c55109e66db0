/*
 * Reduces a text box's content to the characters a predicate keeps and moves the caret along.
 */
#include "widgets/digit_text.h"
#include <algorithm>

namespace ravonel::widgets {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

DigitEntry filterDigitEntry(const DigitEntry& entry)
{
    return filterEntry(entry, isDigit);
}

DigitEntry filterEntry(const DigitEntry& entry, bool (*keeps)(QChar c))
{
    QString digits;
    digits.reserve(entry.text.size());
    for (const QChar c : entry.text) {
        if (keeps(c))
            digits.append(c);
    }
    if (digits.size() == entry.text.size())
        return entry;
    // "12a3" with the caret at 3 becomes "123" with the caret at min(2, 3) = 2.
    const int caret = entry.caret > 0 ? std::min(entry.caret - 1, int(digits.size())) : 0;
    return {digits, caret};
}

} // namespace ravonel::widgets

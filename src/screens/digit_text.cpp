/*
 * Strips non-digits from a text and its caret position without needing a widget.
 */
#include "screens/digit_text.h"
#include <algorithm>

namespace ravonel::screens {

DigitEntry filterDigitEntry(const DigitEntry& entry)
{
    QString digits;
    digits.reserve(entry.text.size());
    for (const QChar c : entry.text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    if (digits.size() == entry.text.size())
        return entry;
    // "1a2" with the caret at 2 becomes "12" with the caret at 1.
    const int caret = entry.caret > 0 ? std::min(entry.caret - 1, int(digits.size())) : 0;
    return {digits, caret};
}

} // namespace ravonel::screens

#pragma once
#include <QString>

namespace ravonel::widgets {

// A text box's content as the numeric entry filter sees it.
struct DigitEntry {
    QString text;
    int caret = 0; // 0 to text.size()
};

// Removes every character outside "0" to "9" (by code: full-width digits go
// too) in one pass and puts the caret one place before where it was, or at
// the end when that lies beyond it; a caret at the start stays there. An
// entry of digits only comes back exactly as it was.
DigitEntry filterDigitEntry(const DigitEntry& entry);
// The same loop and caret rule for any set of characters a box keeps.
DigitEntry filterEntry(const DigitEntry& entry, bool (*keeps)(QChar c));
bool isDigit(QChar c);

} // namespace ravonel::widgets

#pragma once

class QChar;
class QLineEdit;

namespace ravonel::screens {

// The numeric entry filter. Removes every character outside "0" to "9"
// (by code: full-width digits go too) from the box's text in one pass and
// puts the caret one place before where it was, or at the end when that
// lies beyond it; a caret at the start stays there. When every character is
// a digit the box is left exactly as it is. It gives no message.
void FilterDigits(QLineEdit* box);

// The same filter with another test: removes every character for which
// keeps gives false, with the same caret rule.
void filterCharacters(QLineEdit* box, bool (*keeps)(QChar c));

// Runs FilterDigits on every change of the box's text: typing, pasting,
// deleting, and text set by the program. The change the filter itself makes
// raises the notification once more; that run finds only digits and stops.
void installDigitFilter(QLineEdit* box);

} // namespace ravonel::screens

/*
 * Applies a character filter to a line edit by passing its text and caret through filterEntry and
 * writing the result back only if something was removed.
 */
#include "screens/digit_filter.h"
#include "screens/digit_text.h"
#include <QLineEdit>

namespace ravonel::screens {

void filterCharacters(QLineEdit* box, bool (*keeps)(QChar c))
{
    const DigitEntry before{box->text(), box->cursorPosition()};
    const DigitEntry after = filterEntry(before, keeps);
    if (after.text.size() == before.text.size())
        return;
    box->setText(after.text);
    // Must follow setText, which moves the cursor to the end.
    box->setCursorPosition(after.caret);
}

void FilterDigits(QLineEdit* box)
{
    filterCharacters(box, isDigit);
}

void installDigitFilter(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { FilterDigits(box); });
}

} // namespace ravonel::screens

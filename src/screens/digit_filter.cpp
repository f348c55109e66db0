#include "screens/digit_filter.h"
#include "screens/digit_text.h"
#include <QLineEdit>

namespace ravonel::screens {

void FilterDigits(QLineEdit* box)
{
    const DigitEntry before{box->text(), box->cursorPosition()};
    const DigitEntry after = filterDigitEntry(before);
    if (after.text.size() == before.text.size())
        return;
    box->setText(after.text);
    box->setCursorPosition(after.caret);
}

void installDigitFilter(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { FilterDigits(box); });
}

} // namespace ravonel::screens

#include "screens/digit_filter.h"
#include <QLineEdit>
#include <algorithm>

namespace ravonel::screens {

void FilterDigits(QLineEdit* box)
{
    const int savedCaret = box->cursorPosition();
    const QString text = box->text();
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    if (digits.size() == text.size())
        return;
    box->setText(digits);
    box->setCursorPosition(savedCaret > 0 ? std::min(savedCaret - 1, int(digits.size())) : 0);
}

void installDigitFilter(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { FilterDigits(box); });
}

} // namespace ravonel::screens

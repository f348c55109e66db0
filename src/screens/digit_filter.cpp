#include "screens/digit_filter.h"
#include <QLineEdit>
#include <algorithm>

namespace ravonel::screens {

void FilterCharacters(QLineEdit* box, bool (*keeps)(QChar c))
{
    const int savedCaret = box->cursorPosition();
    const QString text = box->text();
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (keeps(c))
            kept.append(c);
    }
    if (kept.size() == text.size())
        return;
    box->setText(kept);
    box->setCursorPosition(savedCaret > 0 ? std::min(savedCaret - 1, int(kept.size())) : 0);
}

void FilterDigits(QLineEdit* box)
{
    FilterCharacters(box, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void installDigitFilter(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { FilterDigits(box); });
}

} // namespace ravonel::screens

/*
 * Lowers a button's or label's font in half-point steps until its text fits; other widgets count
 * as having no text.
 */
#include "shell/fit_text.h"
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

namespace ravonel::shell {

void setFittingFont(QWidget* widget, double pointSize, int horizontalPadding)
{
    QString text;
    // The mnemonic mark takes no width of its own when drawn.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text().remove(QLatin1Char('&'));
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    QFont font = widget->font();
    font.setPointSizeF(pointSize);
    const int room = widget->width() - horizontalPadding;
    // From 14.25 the steps can end at 6.75, since 7.25 is still above the limit.
    while (font.pointSizeF() > 7.0 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    widget->setFont(font);
}

} // namespace ravonel::shell

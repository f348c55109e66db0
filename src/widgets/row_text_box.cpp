/*
 * Works out a frameless text box's size from its font and text margins.
 */
#include "widgets/row_text_box.h"
#include <QFontMetrics>

namespace ravonel::widgets {

namespace {
// QLineEdit keeps these margins around its text inside the frame.
constexpr int lineEditVerticalMargin = 1;
constexpr int lineEditHorizontalMargin = 2;
constexpr int caretWidth = 1;
} // namespace

RowTextBox::RowTextBox(int shownDigits) : shownDigits_(shownDigits)
{
    // The size hint counts no frame, so there must be none.
    setFrame(false);
}

QSize RowTextBox::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QMargins text = textMargins();
    // Three digits of 7 pixels each ask for 21 + 4 + 1 = 26 pixels plus the text margins.
    const int width = metrics.horizontalAdvance(QString(shownDigits_, u'0')) + 2 * lineEditHorizontalMargin
        + caretWidth + text.left() + text.right();
    const int height = metrics.height() + 2 * lineEditVerticalMargin + text.top() + text.bottom();
    return {width, height};
}

QSize RowTextBox::minimumSizeHint() const
{
    // Keeps a layout from squeezing the box below a full entry.
    return sizeHint();
}

} // namespace ravonel::widgets

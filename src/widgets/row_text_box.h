#pragma once
#include <QLineEdit>

namespace ravonel::widgets {

// A text box for one row of a long list: no frame of its own and exactly as
// tall as its text, so that twenty rows stand one below the other in a
// window of fixed height. It asks for the width of a given number of digits,
// so that a full entry shows whole.
class RowTextBox final : public QLineEdit {
public:
    explicit RowTextBox(int shownDigits);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int shownDigits_;
};

} // namespace ravonel::widgets

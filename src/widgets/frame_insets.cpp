#include "widgets/frame_insets.h"
#include <QEvent>
#include <QGroupBox>
#include <QLayout>

namespace ravonel::widgets {

namespace {

// The frame sets its contents margins from its style and font (the caption's
// height above, the border below) and tells of each change with
// ContentsRectChange.
class InsetFollower final : public QObject {
public:
    InsetFollower(QGroupBox* frame, std::function<void(int, int)> apply)
        : QObject(frame), frame_(frame), apply_(std::move(apply))
    {
        frame->installEventFilter(this);
        update();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ContentsRectChange)
            update();
        return false;
    }

private:
    void update()
    {
        const QMargins own = frame_->contentsMargins();
        const QMargins inner = frame_->layout() ? frame_->layout()->contentsMargins() : QMargins();
        const int top = own.top() + inner.top();
        const int bottom = own.bottom() + inner.bottom();
        if (top != top_ || bottom != bottom_) {
            top_ = top;
            bottom_ = bottom;
            apply_(top, bottom);
        }
    }

    QGroupBox* frame_;
    std::function<void(int, int)> apply_;
    int top_ = -1;
    int bottom_ = -1;
};

} // namespace

void followFrameInsets(QGroupBox* frame, std::function<void(int top, int bottom)> apply)
{
    new InsetFollower(frame, std::move(apply));
}

} // namespace ravonel::widgets

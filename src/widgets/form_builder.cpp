/*
 * Builds the parts that forms are made of: frames, rules, labels, digit boxes and groups of radio
 * buttons, named for lookup. The widgets come back without a parent, so the caller must place them
 * in a layout or under a parent that takes ownership, while a button group belongs to the owner
 * passed in. Both makeOptionGroup() overloads go through addOption(), and the ids assigned there
 * are the values that selectedButton() returns and selectButton() accepts.
 */
#include "widgets/form_builder.h"
#include "widgets/digit_filter.h"
#include "widgets/keyboard_rules.h"
#include "widgets/object_names.h"
#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ravonel::widgets {

namespace {

// Keeps a digit box at least as wide as its digits in its font: the font
// grows with the desktop's text, and the English windows' font has wider
// digits than the gothic the design was drawn for.
class AllDigitsShown final : public QObject {
public:
    // The box is the filter's parent, so the two are destroyed together and box_ stays valid for
    // the filter's use.
    explicit AllDigitsShown(QLineEdit* box) : QObject(box), box_(box) { update(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::Polish)
            update();
        // False passes the event on, so the box still does its own font and style handling.
        return false;
    }

private:
    void update()
    {
        QStyleOptionFrame opt;
        opt.initFrom(box_);
        const int frame = box_->hasFrame() ? box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box_) : 0;
        const QMargins margins = box_->textMargins();
        // The box paints its text 2 pixels inside its contents on each side.
        const int digits = box_->fontMetrics().horizontalAdvance(QString(box_->maxLength(), u'0'));
        // With 3 digits of 8 pixels, a frame of 2 and no text margins this gives 24 + 4 + 4 = 32
        // pixels.
        box_->setMinimumWidth(digits + 2 * 2 + 2 * frame + margins.left() + margins.right());
    }

    QLineEdit* box_;
};

// The group does not own its buttons: with a null layout the caller has to place each one itself.
// The group's object name must be set beforehand, since the button's name is derived from it.
void addOption(QButtonGroup* group, int index, const QString& caption, const QString& accessibleName,
               QBoxLayout* layout)
{
    auto* option = new QRadioButton(caption);
    option->setObjectName(indexedName(group->objectName(), index));
    option->setAccessibleName(accessibleName);
    group->addButton(option, index);
    if (layout)
        layout->addWidget(option);
}
} // namespace

QGroupBox* makeFrame(const QString& objectName, const QString& caption)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(objectName);
    frame->setAccessibleName(caption);
    return frame;
}

QFrame* makeRule(const QString& objectName)
{
    auto* rule = new QFrame;
    rule->setObjectName(objectName);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

QLabel* makeLabel(const QString& objectName, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    return label;
}

QLineEdit* makeDigitBox(const QString& objectName, const QString& accessibleName, int maxLength)
{
    auto* box = new QLineEdit;
    setUpDigitBox(box, objectName, accessibleName, maxLength);
    return box;
}

void setUpDigitBox(QLineEdit* box, const QString& objectName, const QString& accessibleName, int maxLength)
{
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    // Must precede AllDigitsShown, which measures maxLength() digits as soon as it is created;
    // Qt's default of 32767 would demand a huge minimum width. A later change of the length alone
    // does not trigger a new measurement.
    box->setMaxLength(maxLength);
    installDigitFilter(box);
    box->installEventFilter(new AllDigitsShown(box));
}

QButtonGroup* makeOptionGroup(QObject* owner, const QString& groupName, const QStringList& captions,
                              QBoxLayout* layout, const QStringList& accessibleNames)
{
    auto* group = new QButtonGroup(owner);
    group->setObjectName(groupName);
    // Ids are the positions in captions. With three captions and one accessible name, buttons 1
    // and 2 use their captions instead.
    for (int i = 0; i < captions.size(); ++i)
        addOption(group, i, captions[i], i < accessibleNames.size() ? accessibleNames[i] : captions[i], layout);
    tabEntersChosenButton(group);
    return group;
}

QButtonGroup* makeOptionGroup(QObject* owner, const QString& groupName, const QList<int>& indexes,
                              const QStringList& captions, QBoxLayout* layout)
{
    // Q_ASSERT is normally compiled out of release builds, so callers must pass lists of equal
    // length. Indexes 0, 2, 5 give the three buttons those ids.
    Q_ASSERT(indexes.size() == captions.size());
    auto* group = new QButtonGroup(owner);
    group->setObjectName(groupName);
    for (int i = 0; i < captions.size(); ++i)
        addOption(group, indexes[i], captions[i], captions[i], layout);
    tabEntersChosenButton(group);
    return group;
}

// The lowest id wins when several buttons are checked: 4 and 1 give 1, whatever their order in the
// group. With none checked the result is empty.
std::optional<int> selectedButton(const QButtonGroup* group)
{
    std::optional<int> first;
    for (QAbstractButton* button : group->buttons()) {
        const int id = group->id(button);
        if (button->isChecked() && (!first || id < *first))
            first = id;
    }
    return first;
}

// An index that no button has is treated like an empty one: it clears the whole selection.
void selectButton(QButtonGroup* group, std::optional<int> index)
{
    if (QAbstractButton* button = index ? group->button(*index) : nullptr) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked unless told otherwise.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    // The group ends up exclusive on this path, whatever it was before the call.
    group->setExclusive(true);
}

} // namespace ravonel::widgets

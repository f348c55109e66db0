/*
 * Two event filters add the keyboard rules to Qt's own button handling. One, shared by the buttons
 * passed to enterPressesButton, turns Enter into a click. The other, one per group, watches for
 * buttons being enabled or disabled, while the group's buttonToggled signal reports new choices.
 * Both of those lead to placeTabStop, which works out the tab stop afresh from the group's present
 * state.
 */
#include "widgets/keyboard_rules.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ravonel::widgets {

namespace {

class EnterPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)))
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        // Consumes the key, so that neither the button nor its dialog acts on the same Enter
        // again.
        return true;
    }
};

EnterPresses* enterPresses()
{
    // Made at the first call and owned by the application object, which must therefore exist by
    // then.
    static auto* filter = new EnterPresses(QCoreApplication::instance());
    return filter;
}

// Only the chosen (else the first enabled) button takes the focus by Tab.
void placeTabStop(QButtonGroup* group)
{
    QAbstractButton* stop = group->checkedButton();
    if (!stop || !stop->isEnabled()) {
        stop = nullptr;
        for (QAbstractButton* button : group->buttons()) {
            // Compares ids rather than trusting list order: with 0 disabled and 1 and 2 enabled,
            // the stop is 1.
            if (button->isEnabled() && (!stop || group->id(button) < group->id(stop)))
                stop = button;
        }
    }
    for (QAbstractButton* button : group->buttons()) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        // Changes the Tab bit alone, so focus by click stays as it was.
        button->setFocusPolicy(button == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// Enabling or disabling a button may move the stop.
class TabStopKeeper final : public QObject {
public:
    explicit TabStopKeeper(QButtonGroup* group) : QObject(group), group_(group) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            placeTabStop(group_);
        return false;
    }

private:
    QButtonGroup* group_;
};

} // namespace

bool isEnterKey(const QKeyEvent* key)
{
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Shift+Enter still
    // fails.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void enterPressesButton(QPushButton* button)
{
    button->installEventFilter(enterPresses());
}

void tabEntersChosenButton(QButtonGroup* group)
{
    auto* keeper = new TabStopKeeper(group);
    // The buttons must already be in the group: one added later gets no filter.
    for (QAbstractButton* button : group->buttons())
        button->installEventFilter(keeper);
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { placeTabStop(group); });
    placeTabStop(group);
}

} // namespace ravonel::widgets

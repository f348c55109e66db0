/*
 * Builds the named, accessible widgets that settings pages are made of, and reads and sets the
 * selection of option groups. Frames, labels and boxes are created without a parent, so the caller
 * must place them in a layout or parent them. Button ids equal caption positions, which is what
 * lets selectedButton and selectButton work with plain indexes.
 */
#include "screens/form_builder.h"
#include "screens/digit_filter.h"
#include "shell/screen.h"
#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace ravonel::screens {

QGroupBox* makeFrame(const QString& objectName, const QString& caption)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(objectName);
    frame->setAccessibleName(caption);
    return frame;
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
    // The limit counts characters before the filter runs, so a pasted non-digit can use up a place
    // that a digit would have had.
    box->setMaxLength(maxLength);
    installDigitFilter(box);
}

QButtonGroup* makeOptionGroup(QObject* owner, const QString& groupName, const QStringList& captions,
                              QBoxLayout* layout, const QStringList& accessibleNames)
{
    auto* group = new QButtonGroup(owner);
    group->setObjectName(groupName);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i]);
        option->setObjectName(shell::indexedName(groupName, i));
        option->setAccessibleName(i < accessibleNames.size() ? accessibleNames[i] : captions[i]);
        // The explicit id matters: without it QButtonGroup assigns negative ids. The group does
        // not own the button, so with a null layout the caller must give it a parent.
        group->addButton(option, i);
        if (layout)
            layout->addWidget(option);
    }
    return group;
}

std::optional<int> selectedButton(const QButtonGroup* group)
{
    std::optional<int> first;
    for (QAbstractButton* button : group->buttons()) {
        const int id = group->id(button);
        // Compares ids instead of relying on the order of buttons(), so the lowest checked id wins
        // if several are checked.
        if (button->isChecked() && (!first || id < *first))
            first = id;
    }
    return first;
}

void selectButton(QButtonGroup* group, std::optional<int> index)
{
    // An index with no button, such as 5 in a group of three, clears the selection just as an
    // empty index does.
    if (QAbstractButton* button = index ? group->button(*index) : nullptr) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked unless told otherwise.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    // Set without regard to the earlier state, so a group that was not exclusive becomes so here.
    group->setExclusive(true);
}

} // namespace ravonel::screens

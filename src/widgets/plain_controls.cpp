/*
 * Builds controls without a parent, so the caller must put them in a layout or otherwise own them.
 * Names and keyboard or colour settings are applied before the control is returned.
 */
#include "widgets/plain_controls.h"
#include "widgets/keyboard_rules.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::widgets {

QPushButton* makeButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    enterPressesButton(button);
    return button;
}

QLineEdit* makeReadOnlyBox(const QString& objectName, const QString& accessibleName)
{
    auto* box = new QLineEdit;
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    setGreyBackground(box);
    return box;
}

void setGreyBackground(QWidget* box)
{
    QPalette palette = box->palette();
    // Base is painted behind the text. The colour is copied now, so a later palette change is not
    // followed.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

} // namespace ravonel::widgets

#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Buttons and read-only boxes, with their object and accessible names.
namespace ravonel::widgets {

// A button with its caption as accessible name. It never becomes the
// default button by having the focus; Enter presses it while it has it.
QPushButton* makeButton(const QString& objectName, const QString& caption);

// A read-only text box on a grey background.
QLineEdit* makeReadOnlyBox(const QString& objectName, const QString& accessibleName);

// The background of a text box in the colour of the window around it.
void setGreyBackground(QWidget* box);

} // namespace ravonel::widgets

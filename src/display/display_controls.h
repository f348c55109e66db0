#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the display screens share.
namespace ravonel::display {

// A button with its caption as accessible name. It never becomes the
// default button by having the focus.
QPushButton* makeButton(const QString& objectName, const QString& caption);

// A read-only text box on a grey background.
QLineEdit* makeReadOnlyBox(const QString& objectName, const QString& accessibleName);

// The background of a text box in the colour of the window around it.
void setGreyBackground(QWidget* box);

// The widget's own font at the given point size.
void setPointSize(QWidget* widget, double pointSize);

} // namespace ravonel::display

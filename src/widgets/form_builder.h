#pragma once
#include <QGroupBox>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <optional>

class QBoxLayout;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

// The pieces the windows are built from. Every piece carries its
// user-interface name as objectName and the name a screen reader says.
namespace ravonel::widgets {

// A frame with its caption as title and accessible name.
QGroupBox* makeFrame(const QString& objectName, const QString& caption);

// A framed group: the frame above and the layout of its controls, of kind
// Layout (QHBoxLayout, QVBoxLayout, QGridLayout), with the given margins and
// spacing between controls; left out, the style's are kept.
template <typename Layout>
QGroupBox* makeFrame(const QString& objectName, const QString& caption, Layout*& layout,
                     std::optional<QMargins> margins = std::nullopt, int spacing = -1)
{
    QGroupBox* frame = makeFrame(objectName, caption);
    layout = new Layout(frame);
    if (margins)
        layout->setContentsMargins(*margins);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return frame;
}

// A sunken horizontal rule across its place in a layout.
QFrame* makeRule(const QString& objectName);

QLabel* makeLabel(const QString& objectName, const QString& text);

// A text box that keeps only digits ("0" to "9") and takes at most maxLength
// typed characters; it is never narrower than those digits in its font.
QLineEdit* makeDigitBox(const QString& objectName, const QString& accessibleName, int maxLength);
// The same for a box of another kind that the screen has made.
void setUpDigitBox(QLineEdit* box, const QString& objectName, const QString& accessibleName, int maxLength);

// An option group "Option9": radio buttons "Option9_0", "Option9_1", ...
// with the given captions, each added to the layout in index order. A button
// without a caption is named for screen readers by accessibleNames (when
// given, one per button). No button is selected.
QButtonGroup* makeOptionGroup(QObject* owner, const QString& groupName, const QStringList& captions,
                              QBoxLayout* layout, const QStringList& accessibleNames = {});

// The same for a group whose indexes are not 0, 1, 2, ...: the buttons are
// shown in the order of indexes, each with its caption.
QButtonGroup* makeOptionGroup(QObject* owner, const QString& groupName, const QList<int>& indexes,
                              const QStringList& captions, QBoxLayout* layout);

// The index of the first selected button in index order; nothing when none is.
std::optional<int> selectedButton(const QButtonGroup* group);
// Selects the button with that index, or none at all when there is no such
// button (a value the group cannot show is then left as the adapter has it).
void selectButton(QButtonGroup* group, std::optional<int> index);

} // namespace ravonel::widgets

#pragma once
#include <QStringList>

class QMenu;
class QString;
class QWidget;

namespace ravonel::test {

// What is wrong with the layout of a window that is shown, one line per
// fault naming the control; empty when the window holds:
// - every visible control has a size and lies inside its parent (so inside
//   the window), and no two visible sibling controls overlap;
// - every caption and text is shown whole: its width and height in the
//   control's font fit the part of the control that shows it (the contents
//   of a button beside its indicator or frame, a label's contents, a frame's
//   title area, the text area of a text box, the field of a drop-down list,
//   each item of a menu bar), and a box of limited length holds that many
//   digits.
QStringList layoutFaults(QWidget* window);

// What is wrong with a drop-down menu (a menu of a window's menu bar): one
// line per item that the style draws cut or elided, its caption drawn
// otherwise than in the same menu with room to spare. Opens the menu for a
// moment, as a user does.
QStringList menuFaults(QMenu* menu);

// With RAVONEL_SCREENSHOT_DIR set, saves the window there as name.png (to be
// looked at as a user would); does nothing otherwise.
void saveScreenshot(QWidget* window, const QString& name);

} // namespace ravonel::test

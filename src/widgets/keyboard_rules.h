#pragma once

class QButtonGroup;
class QKeyEvent;
class QPushButton;

// What the keyboard does in every window, whatever the style's habits.
namespace ravonel::widgets {

// Enter or Return (on the keypad too) without another modifier.
bool isEnterKey(const QKeyEvent* key);

// Enter (and Return) on the focused button presses it, as Space does, in a
// dialog or not and whether or not it is the default button.
void enterPressesButton(QPushButton* button);

// Tab reaches the group on its chosen button (the first enabled one while
// none is chosen), so that a Space pressed after Tab keeps the setting; the
// arrow keys still move among the buttons. Follows every later choice.
void tabEntersChosenButton(QButtonGroup* group);

} // namespace ravonel::widgets

#pragma once
#include "shell/help_topic.h"
#include "shell/screen.h"
#include <QList>
#include <span>

namespace ravonel::shell {

// Builds a window at rest. A screen gets the menu it takes the place of and
// its traits; a window that names itself ignores them.
using WindowFactory = QWidget* (*)(AppContext& context, const ScreenTraits& traits, QWidget* menu);

// One window of the program: what it is called, what it shows, where its
// help leads, what opens it and what builds it. The program's table is
// app::windows(); the menus open windows through it.
struct WindowEntry {
    const char* objectName; // the window's form name, where tests and assistive technology find it
    const char* caption;    // QT_TRANSLATE_NOOP("Windows", ...); null: the window sets its own
    const char* helpItem;   // the object name of its help menu item; null: none
    HelpTopic topic;
    const char* menu;   // the object name of the window whose button opens it; null: the program opens it
    const char* button; // that button's object name
    bool lockedDuringUpdate; // refused while the adapter's firmware update is unfinished
    bool refuseCloseWhileBusy;
    WindowFactory make;
};

using WindowTable = std::span<const WindowEntry>;

// The entry's traits, its caption translated.
ScreenTraits traitsOf(const WindowEntry& entry);

// The entry that the button of the menu window opens; null when none.
const WindowEntry* entryOpenedBy(WindowTable table, const QString& menu, const QString& button);

// The help contents: every topic of the table once, in the table's order.
QList<HelpTopic> helpContents(WindowTable table);

// The buttons of the menu window that an unfinished firmware update disables.
QStringList buttonsLockedDuringUpdate(WindowTable table, const QString& menu);

// What a menu's button does: builds the window it opens in the menu's place
// and shows it, or tells that the unfinished update refuses it. The window
// opened; null when the button opens nothing or was refused.
QWidget* openWindowOf(AppContext& context, QWidget* menu, const QString& button);

} // namespace ravonel::shell

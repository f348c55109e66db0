#pragma once
#include "shell/app_context.h"
#include "shell/help_topic.h"
#include "shell/screen.h"
#include <QList>
#include <memory>
#include <span>

namespace ravonel::screens {
struct PageDesign; // a settings page's table, buttons and layout (screens/settings_page.h)
}

namespace ravonel::shell {

struct WindowEntry;

// Builds the window of an entry at rest, with the window that opens it (a
// screen's menu) as parent.
using WindowFactory = QWidget* (*)(AppContext& context, const WindowEntry& entry, QWidget* parent);

// Where a button stands in its menu's grid.
struct ButtonPlace {
    int row = 0;
    int column = 0;
};

// A button of a menu window.
struct MenuButton {
    const char* name = nullptr;    // its object name, "Command6"
    const char* caption = nullptr; // QT_TRANSLATE_NOOP("Windows", ...); null: the caption of the window it opens
    ButtonPlace place = {};
};

// One window of the program, its only registration: what it is called, what
// it shows, where its help leads, which menu button opens it and what builds
// it. The program's table is app::windows(); the menus make their buttons
// from it and open windows through it.
struct WindowEntry {
    const char* objectName;           // the window's form name, where tests and assistive technology find it
    const char* caption = nullptr;    // QT_TRANSLATE_NOOP("Windows", ...); null: the window sets its own
    const char* helpItem = nullptr;   // the object name of its help menu item; null: none
    HelpTopic topic = HelpTopic::None;
    const char* menu = nullptr;       // the object name of the menu window that opens it; null: the program does
    MenuButton button = {};           // that menu's button
    MenuButton closeButton = {};      // a menu window's own button that closes it ("終了", "戻る")
    bool lockedDuringUpdate = false;  // refused while the adapter's firmware update is unfinished
    bool needsAdapter = false;        // disabled while a settings file is edited with no adapter
    bool refuseCloseWhileBusy = false;
    WindowFactory make = nullptr;
    const screens::PageDesign* page = nullptr; // a settings page's design
    int port = 0;                     // the TEL port a page shows (1, 2); 0 for the others
};

using WindowTable = std::span<const WindowEntry>;

// The entry's traits, its caption translated.
ScreenTraits traitsOf(const WindowEntry& entry);

// The entry of that object name; null when none.
const WindowEntry* windowNamed(WindowTable table, const QString& objectName);

// The entry that the button of the menu window opens; null when none.
const WindowEntry* entryOpenedBy(WindowTable table, const QString& menu, const QString& button);

// The help contents: every topic of the table once, in the table's order.
QList<HelpTopic> helpContents(WindowTable table);

// The buttons of the menu window that an unfinished firmware update disables.
QStringList buttonsLockedDuringUpdate(WindowTable table, const QString& menu);
// The buttons of the menu window that editing a file with no adapter disables.
QStringList buttonsNeedingAdapter(WindowTable table, const QString& menu);

// A menu's buttons as its entries give them: one for each window it opens
// (pressing it opens the window through openWindowOf) and its own close
// button last (pressing it closes the menu). Each stands at its place.
struct PlacedButton {
    QPushButton* button;
    ButtonPlace place;
};
QList<PlacedButton> makeMenuButtons(AppContext& context, QWidget* menu);

// Builds the window of the entry named, at rest, with the window that opens
// it as parent; null when the table has no such entry.
QWidget* buildWindow(AppContext& context, const QString& objectName, QWidget* parent);

template <typename W>
std::unique_ptr<W> buildWindowAs(AppContext& context, const QString& objectName, QWidget* parent)
{
    QWidget* window = buildWindow(context, objectName, parent);
    if (auto* typed = qobject_cast<W*>(window))
        return std::unique_ptr<W>(typed);
    delete window;
    return nullptr;
}

// What a menu's button does: builds the window it opens in the menu's place
// and shows it, or tells that the unfinished update refuses it. The window
// opened; null when the button opens nothing or was refused.
QWidget* openWindowOf(AppContext& context, QWidget* menu, const QString& button);

} // namespace ravonel::shell

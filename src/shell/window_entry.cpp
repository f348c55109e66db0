/*
 * Answers questions about the window table and turns its entries into menu buttons and windows. A
 * menu is matched to its entries by its object name: makeMenuButtons creates the buttons, and a
 * press goes through openWindowOf, which looks the entry up again and calls its factory. The
 * lookups scan the table in order, so the first match wins and lists keep the table's order.
 */
#include "shell/window_entry.h"
#include "shell/message_boxes.h"
#include "widgets/plain_controls.h"
#include <QCoreApplication>
#include <QPushButton>

namespace ravonel::shell {

namespace {
QString translated(const char* caption)
{
    // The context must be the "Windows" that the table's captions are marked with, or no
    // translation is found.
    return QCoreApplication::translate("Windows", caption);
}

bool opensFrom(const WindowEntry& entry, const QString& menu)
{
    // Without the null check, an entry that no menu opens would match a menu whose object name is
    // empty.
    return entry.menu && menu == QLatin1String(entry.menu);
}
} // namespace

ScreenTraits traitsOf(const WindowEntry& entry)
{
    // A caption or help item that is null in the entry stays an empty string here.
    ScreenTraits traits;
    traits.name = QString::fromLatin1(entry.objectName);
    if (entry.caption)
        traits.caption = translated(entry.caption);
    if (entry.helpItem)
        traits.helpMenuName = QString::fromLatin1(entry.helpItem);
    traits.helpTopic = entry.topic;
    traits.refuseCloseWhileBusy = entry.refuseCloseWhileBusy;
    return traits;
}

const WindowEntry* windowNamed(WindowTable table, const QString& objectName)
{
    for (const WindowEntry& entry : table) {
        if (objectName == QLatin1String(entry.objectName))
            return &entry;
    }
    return nullptr;
}

const WindowEntry* entryOpenedBy(WindowTable table, const QString& menu, const QString& button)
{
    for (const WindowEntry& entry : table) {
        // The menu is compared too, so two menus may use the same button name for different
        // windows.
        if (opensFrom(entry, menu) && button == QLatin1String(entry.button.name))
            return &entry;
    }
    return nullptr;
}

QList<HelpTopic> helpContents(WindowTable table)
{
    QList<HelpTopic> topics;
    for (const WindowEntry& entry : table) {
        // Several windows may share one topic; it is listed where it first occurs.
        if (entry.topic != HelpTopic::None && !topics.contains(entry.topic))
            topics << entry.topic;
    }
    return topics;
}

QStringList buttonsLockedDuringUpdate(WindowTable table, const QString& menu)
{
    QStringList buttons;
    for (const WindowEntry& entry : table) {
        if (entry.lockedDuringUpdate && opensFrom(entry, menu))
            buttons << QString::fromLatin1(entry.button.name);
    }
    return buttons;
}

QStringList buttonsNeedingAdapter(WindowTable table, const QString& menu)
{
    QStringList buttons;
    for (const WindowEntry& entry : table) {
        if (entry.needsAdapter && opensFrom(entry, menu))
            buttons << QString::fromLatin1(entry.button.name);
    }
    return buttons;
}

// The buttons are returned without being placed; the caller puts them into its grid. The click
// handlers hold context by reference, so it must outlive the menu.
QList<PlacedButton> makeMenuButtons(AppContext& context, QWidget* menu)
{
    QList<PlacedButton> buttons;
    const QString menuName = menu->objectName();
    for (const WindowEntry& entry : context.windows) {
        if (!opensFrom(entry, menuName))
            continue;
        const QString name = QString::fromLatin1(entry.button.name);
        QPushButton* button =
            widgets::makeButton(name, translated(entry.button.caption ? entry.button.caption : entry.caption));
        // With the menu as the connection's context object, the handler is disconnected when the
        // menu is destroyed.
        QObject::connect(button, &QPushButton::clicked, menu, [&context, menu, name] { openWindowOf(context, menu, name); });
        buttons.append({button, entry.button.place});
    }
    // The close button comes from the menu's own entry, not from those of the windows it opens;
    // without a name there is none.
    const WindowEntry* own = windowNamed(context.windows, menuName);
    if (own && own->closeButton.name) {
        QPushButton* button =
            widgets::makeButton(QString::fromLatin1(own->closeButton.name), translated(own->closeButton.caption));
        QObject::connect(button, &QPushButton::clicked, menu, &QWidget::close);
        buttons.append({button, own->closeButton.place});
    }
    return buttons;
}

// Neither shows the window nor checks for an unfinished update; openWindowOf does both.
QWidget* buildWindow(AppContext& context, const QString& objectName, QWidget* parent)
{
    const WindowEntry* entry = windowNamed(context.windows, objectName);
    if (!entry || !entry->make)
        return nullptr;
    return entry->make(context, *entry, parent);
}

QWidget* openWindowOf(AppContext& context, QWidget* menu, const QString& button)
{
    const WindowEntry* entry = entryOpenedBy(context.windows, menu->objectName(), button);
    if (!entry || !entry->make)
        return nullptr;
    // Checked at each press and before the factory runs, so a refused window is never built.
    if (entry->lockedDuringUpdate && context.deviceState() == link::UpdateUnfinished) {
        showUpdateIncomplete(context.messages, menu);
        return nullptr;
    }
    QWidget* window = entry->make(context, *entry, menu);
    // A screen takes the menu's position and hides it once active; any other window is just shown.
    // A screen deletes itself when closed, so the pointer returned must not be used after that.
    if (auto* screen = qobject_cast<Screen*>(window))
        screen->openFromMenu();
    else if (window)
        window->show();
    return window;
}

} // namespace ravonel::shell

#include "shell/window_entry.h"
#include "shell/message_boxes.h"
#include <QCoreApplication>

namespace ravonel::shell {

ScreenTraits traitsOf(const WindowEntry& entry)
{
    ScreenTraits traits;
    traits.name = QString::fromLatin1(entry.objectName);
    if (entry.caption)
        traits.caption = QCoreApplication::translate("Windows", entry.caption);
    if (entry.helpItem)
        traits.helpMenuName = QString::fromLatin1(entry.helpItem);
    traits.helpTopic = entry.topic;
    traits.refuseCloseWhileBusy = entry.refuseCloseWhileBusy;
    return traits;
}

const WindowEntry* entryOpenedBy(WindowTable table, const QString& menu, const QString& button)
{
    for (const WindowEntry& entry : table) {
        if (entry.menu && menu == QLatin1String(entry.menu) && button == QLatin1String(entry.button))
            return &entry;
    }
    return nullptr;
}

QList<HelpTopic> helpContents(WindowTable table)
{
    QList<HelpTopic> topics;
    for (const WindowEntry& entry : table) {
        if (entry.topic != HelpTopic::None && !topics.contains(entry.topic))
            topics << entry.topic;
    }
    return topics;
}

QStringList buttonsLockedDuringUpdate(WindowTable table, const QString& menu)
{
    QStringList buttons;
    for (const WindowEntry& entry : table) {
        if (entry.lockedDuringUpdate && entry.menu && menu == QLatin1String(entry.menu))
            buttons << QString::fromLatin1(entry.button);
    }
    return buttons;
}

QWidget* openWindowOf(AppContext& context, QWidget* menu, const QString& button)
{
    const WindowEntry* entry = entryOpenedBy(context.windows, menu->objectName(), button);
    if (!entry || !entry->make)
        return nullptr;
    if (entry->lockedDuringUpdate && context.deviceState() == link::UpdateUnfinished) {
        showUpdateIncomplete(context.messages, menu);
        return nullptr;
    }
    QWidget* window = entry->make(context, traitsOf(*entry), menu);
    if (auto* screen = qobject_cast<Screen*>(window))
        screen->openFromMenu();
    else if (window)
        window->show();
    return window;
}

} // namespace ravonel::shell

/*
 * Recomputes a menu's minimum width just before it shows.
 */
#include "widgets/whole_menu_items.h"
#include <QFontMetrics>
#include <QMenu>

namespace ravonel::widgets {

void keepMenuItemsWhole(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // Cleared first, because the old minimum would count in sizeHint() and widen the menu at
        // every opening.
        menu->setMinimumWidth(0);
        // One full-width character to spare.
        menu->setMinimumWidth(menu->sizeHint().width() + menu->fontMetrics().horizontalAdvance(QChar(0x3000)));
    });
}

} // namespace ravonel::widgets

#include "settings_file_menu/window_pages.h"
#include "screens/settings_page.h"

namespace ravonel::settings_file_menu {

WindowPages windowPages(shell::WindowTable table)
{
    WindowPages pages;
    for (const shell::WindowEntry& entry : table)
        if (entry.page)
            pages.append({QString::fromLatin1(entry.objectName), entry.page->table(entry.port)});
    return pages;
}

} // namespace ravonel::settings_file_menu

#pragma once

class QMenu;

namespace ravonel::widgets {

// Gives the menu, each time it opens, a width that holds its longest item
// whole: the style measures a caption that mixes Japanese and a shortcut
// letter a few pixels short at large desktop fonts and then draws it elided
// ("ファイルを開い…(E)...").
void keepMenuItemsWhole(QMenu* menu);

} // namespace ravonel::widgets

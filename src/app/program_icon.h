#pragma once
#include <QIcon>

namespace ravonel::app {

// The program's icon, the same drawing as the menu entry's, from the
// program's resources.
QIcon programIcon();

} // namespace ravonel::app

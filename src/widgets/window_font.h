#pragma once
#include <QFont>
#include <QStringList>

class QWidget;

namespace ravonel::widgets {

// The point size of the texts of every window unless its design says
// otherwise (the main menu's buttons, the busy labels, the titles).
inline constexpr double windowFontPoints = 9.0;

// The program's Japanese gothics, most wanted first.
QStringList windowFontFamilies();

// A Japanese gothic whose half-width characters (digits, Latin letters,
// half-width katakana) are half as wide as the full-width ones: the metrics
// the fixed window sizes were drawn for.
QFont windowFont(double pointSize = windowFontPoints);

// Gives a window its own font instead of the desktop's, so that its
// controls, all inheriting it, keep their size whatever font size the
// desktop sets for applications.
void useWindowFont(QWidget* window);

} // namespace ravonel::widgets

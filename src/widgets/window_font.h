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
// The Debian packages that have them, in the same order.
QStringList japaneseFontPackages();
// Whether any installed font covers Japanese (the gothics or another one
// the font configuration falls back to); without one the Japanese texts
// would be empty boxes.
bool japaneseFontInstalled();

// For the Japanese interface (shell::interfaceLanguage()) a Japanese gothic whose half-width characters
// (digits, Latin letters, half-width katakana) are half as wide as the
// full-width ones: the metrics the fixed window sizes were drawn for. For
// the English one the desktop's proportional font, with the gothics behind
// it for the glyphs it lacks.
// The point size is the design's, grown by windowScale().
QFont windowFont(double pointSize = windowFontPoints);

// Gives a window its own font instead of the desktop's, so that its
// controls, all inheriting it, keep the design's metrics: the size grows
// with the desktop's font as the whole window does (window_scale.h).
void useWindowFont(QWidget* window);

} // namespace ravonel::widgets

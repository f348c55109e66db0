#pragma once
#include <QFont>
#include <QString>

namespace ravonel::widgets {

// One line of what text set in columns holds: Latin letters, digits, the
// punctuation of the log and every half-width katakana.
QString columnSample();

// Whether every character of sample, and sample as a whole, advance by one
// and the same width in font (as QFontMetricsF measures them, with the
// fallback fonts that draw what the font lacks).
bool hasEvenColumns(const QFont& font, const QString& sample = columnSample());

// A font at pointSize whose columns are even for columnSample(): the first
// of the program's Japanese fonts (windowFontFamilies()) that passes, then
// the desktop's fixed font, then any installed Japanese font; chosen by
// measuring, never by what a font or fontconfig's "monospace" declares.
// The first Japanese font when none passes.
QFont columnFont(double pointSize);

} // namespace ravonel::widgets

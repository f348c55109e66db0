#pragma once
#include <QRect>
#include <QSize>

namespace ravonel::widgets {

// How much the windows grow with the desktop's text, as the design's twips
// grew with a larger DPI: the desktop font's point size over
// windowFontPoints (the size at which the design's 8445 x 5280 twips at 15
// twips to the pixel hold), never less than 1, and no more than lets the
// largest window (a body of 563 x 352 with its menu bar and frame) stay on
// the primary screen. Read anew at each call: a window keeps the growth it
// was built with.
double windowScale();

// A designed size in pixels, grown by windowScale().
int scaled(int pixels);
QSize scaled(QSize pixels);
QRect scaled(QRect pixels);
// A designed point size, grown by windowScale().
double scaledPoints(double points);

} // namespace ravonel::widgets

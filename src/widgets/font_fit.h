#pragma once
#include <functional>

class QWidget;

namespace ravonel::widgets {

// The one way a font shrinks to fit: from startPoints down in half points,
// never below smallestPoints, the first point size at which fitsAt holds;
// smallestPoints when none does (it is not tried). A start at or below
// smallestPoints, or of 0 or less (a font given in pixels), comes back as
// it is without a try.
double largestFittingPointSize(double startPoints, double smallestPoints,
                               const std::function<bool(double pointSize)>& fitsAt);

// Sets the widget's font to pointSize (the design's, grown by
// windowScale()), or smaller (down to 7 points) when
// its text would not fit its width with that size (the Japanese captions
// were drawn for narrower fonts than a Linux desktop usually has).
void fitTextToWidth(QWidget* widget, double pointSize, int horizontalPadding = 12);

// Lets part follow the font of the area it lies in as long as the area's
// layout gets all the room it asks for; where the area would be too small
// (a long list in a window of fixed size at a large desktop font), part gets
// the largest smaller point size, down to 6 points, at which everything
// fits whole. Call it once the area's layout is built, and again when the
// font changes. part may be the area itself.
void fitFontToArea(QWidget* part, QWidget* area);

// The widget's own font at the design's point size, grown by windowScale().
void setPointSize(QWidget* widget, double pointSize);

} // namespace ravonel::widgets

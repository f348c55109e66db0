#pragma once

class QWidget;

namespace ravonel::screens {

// Lets part follow the font of the area it lies in as long as the area's
// layout gets all the room it asks for; where the area would be too small
// (a long list in a window of fixed size at a large desktop font), part gets
// the largest smaller point size, in half points, at which everything fits
// whole. Call it once the area's layout is built, and again when the font
// changes.
void fitFontToArea(QWidget* part, QWidget* area);

} // namespace ravonel::screens

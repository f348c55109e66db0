#pragma once
#include <QSize>

namespace ravonel::widgets {

// The windows' designed sizes and places are in twips, 15 to a pixel.
constexpr int twipsPerPixel = 15;
constexpr int twips(int value) { return value / twipsPerPixel; }
constexpr QSize twips(QSize value) { return {twips(value.width()), twips(value.height())}; }

} // namespace ravonel::widgets

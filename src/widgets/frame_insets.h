#pragma once
#include <functional>

class QGroupBox;

namespace ravonel::widgets {

// Rows beside a frame that must stand level with the rows inside it (a
// column of row labels next to frames of caption-less buttons). Calls apply
// with the distances from the frame's top and bottom edges to its layout's
// items, now and again whenever a new font or style changes them. The frame
// must have its layout.
void followFrameInsets(QGroupBox* frame, std::function<void(int top, int bottom)> apply);

} // namespace ravonel::widgets

#pragma once

class QWidget;

namespace ravonel::shell {

// Sets the widget's font to pointSize, or smaller when its text would not
// fit its width with that size (the Japanese captions were drawn for
// narrower fonts than a Linux desktop usually has).
void setFittingFont(QWidget* widget, double pointSize, int horizontalPadding = 12);

} // namespace ravonel::shell

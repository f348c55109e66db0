#pragma once

class QLineEdit;
class QString;

namespace ravonel::widgets {

// Sets a text box's text as a screen does when it loads from DeviceSettings:
// the whole text goes in (the box's length limit is for typing only, so a
// longer stored value is neither cut nor lost when it is written back) and
// the caret stands at the start. The box's change notification runs as for
// any other change. When the text is longer than the limit, the limit grows
// to the text's length so that later typing cannot cut it either.
void setTextFromProgram(QLineEdit* box, const QString& text);

} // namespace ravonel::widgets

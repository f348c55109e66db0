#include "widgets/program_text.h"
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace ravonel::widgets {

void setTextFromProgram(QLineEdit* box, const QString& text)
{
    // QLineEdit cuts any text, even one the program sets, to its maximum
    // length; lift the limit while the text goes in.
    const int typedLimit = box->maxLength();
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setText(text);
    box->setMaxLength(std::max(typedLimit, int(box->text().size())));
    box->setCursorPosition(0);
}

} // namespace ravonel::widgets

/*
 * Runs each message as a modal MessageDialog, blocking in exec() until it closes, then returns its
 * answer.
 */
#include "shell/qt_message_boxes.h"
#include "shell/message_dialog.h"

namespace ravonel::shell {

MessageAnswer QtMessageBoxes::show(QWidget* parent, const QString& title, const QString& text, MessageStyle style)
{
    MessageDialog box(parent, title, text, style);
    box.exec();
    return box.answer();
}

} // namespace ravonel::shell

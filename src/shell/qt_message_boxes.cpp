/*
 * Shows one modal QMessageBox for each request: the style picks the icon and the buttons, and the
 * button pressed comes back as a MessageAnswer.
 */
#include "shell/qt_message_boxes.h"
#include <QMessageBox>

namespace ravonel::shell {

MessageAnswer QtMessageBoxes::show(QWidget* parent, const QString& title, const QString& text, MessageStyle style)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    QString shown = text;
    // Carriage returns become line feeds so that the text breaks where they stood: "a\rb" is shown
    // on two lines.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(style == MessageStyle::Ok ? QMessageBox::NoIcon : QMessageBox::Warning);
    switch (style) {
    case MessageStyle::Ok:
    case MessageStyle::OkExclamation:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageStyle::OkCancelExclamation:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Escape and the close box then count as Cancel, never as a real answer.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageStyle::YesNoCancelExclamation:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    // Cancel arrives here. The styles with a single button have nothing to cancel, so for them
    // every other result also reads as Ok.
    default:
        return style == MessageStyle::Ok || style == MessageStyle::OkExclamation ? MessageAnswer::Ok
                                                                                 : MessageAnswer::Cancel;
    }
}

} // namespace ravonel::shell

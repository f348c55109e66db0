#pragma once
#include "shell/message_boxes.h"
#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;

namespace ravonel::shell {

// The program's message box. Unlike QMessageBox, which wraps a text wider
// than about 500 pixels at any character, it keeps the lines of its text as
// given: the box is as wide as the longest line in the desktop's font, and
// only a line wider than the screen is wrapped (between words, and inside a
// path after its '/', '-' and '_').
class MessageDialog final : public QDialog {
    Q_OBJECT
public:
    // Lines in text are separated by CR, as the texts are given.
    MessageDialog(QWidget* parent, const QString& title, const QString& text, MessageStyle style);

    QLabel* textLabel() const { return text_; }
    QDialogButtonBox* buttons() const { return buttons_; }
    // The button chosen; Cancel when closed without a choice where the
    // style has Cancel, else Ok.
    MessageAnswer answer() const { return answer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The box at its text's width, up to the width of its screen.
    void fitToText();

    QLabel* icon_;
    QLabel* text_;
    QDialogButtonBox* buttons_;
    MessageAnswer answer_;
};

} // namespace ravonel::shell

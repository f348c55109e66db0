#pragma once
#include "display/communication_log.h"
#include "display/reading_screen.h"

class QPlainTextEdit;
class QPushButton;

namespace ravonel::display {

// Kousin: the adapter's communication log, read when the screen has opened
// and shown with its long lines broken at 70 columns; "クリア" clears the
// log in the adapter and reads it again (shown without the breaks).
class LogScreen final : public ReadingScreen {
    Q_OBJECT
public:
    LogScreen(shell::ScreenServices services, shell::AdapterCommands commands, const shell::ScreenTraits& traits,
              QWidget* menu);

    // The log as last built from the adapter's bytes, before the bytes are
    // made readable for the box.
    const QString& logText() const { return logText_; }

private:
    void build();
    void readOnOpen() override;
    // Reads the log and shows it; tells a failure, leaving the box as it is.
    void readAndShow(LineBreaks breaks);
    void showLog(const QString& text);
    void clearInAdapter() override;

    QString logText_;
    QPlainTextEdit* logBox_ = nullptr;
};

} // namespace ravonel::display

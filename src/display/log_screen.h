#pragma once
#include "display/communication_log.h"
#include "shell/busy_guard.h"
#include "shell/screen.h"
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace ravonel::display {

// Kousin: the adapter's communication log, read when the screen has opened
// and shown with its long lines broken at 70 columns; "クリア" clears the
// log in the adapter and reads it again (shown without the breaks).
class LogScreen final : public shell::Screen {
    Q_OBJECT
public:
    static shell::ScreenTraits traits();

    LogScreen(shell::AppContext& context, QWidget* menu);

    // The log as last built from the adapter's bytes, before the bytes are
    // made readable for the box.
    const QString& logText() const { return logText_; }
    bool isOpening() const { return opening_.has_value(); }

Q_SIGNALS:
    void openingEnded();

private:
    void build();
    void readOnOpen();
    // Reads the log and shows it; tells a failure, leaving the box as it is.
    void readAndShow(LineBreaks breaks);
    void showLog(const QString& text);
    void clearLog();

    QString logText_;
    QPlainTextEdit* logBox_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    std::optional<shell::BusyGuard> opening_;
};

} // namespace ravonel::display

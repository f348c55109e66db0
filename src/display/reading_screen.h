#pragma once
#include "shell/adapter_commands.h"
#include "shell/busy_guard.h"
#include "shell/screen.h"
#include <optional>

class QHBoxLayout;
class QPushButton;

namespace ravonel::display {

// A display screen that reads from the adapter once it has opened, and
// whose "クリア" asks first and holds the screen busy while it runs. It
// takes the adapter's session, the message boxes and what follows a lost
// device (shell::AdapterCommands), not the whole context.
class ReadingScreen : public shell::Screen {
    Q_OBJECT
public:
    // True from the construction until the reading on opening has ended.
    bool isOpening() const { return opening_.has_value(); }

Q_SIGNALS:
    void openingEnded();

protected:
    ReadingScreen(shell::ScreenServices services, shell::AdapterCommands commands, shell::ScreenTraits traits,
                  QWidget* menu);

    const shell::AdapterCommands& commands() const { return commands_; }
    // "ATｺﾏﾝﾄﾞｴﾗｰ" for a failed exchange (shell::showCommandError).
    void showCommandError();

    // Holds the screen busy (commBusy set, the buttons disabled) from now
    // until readOnOpen() has run; it runs once the events of the opening
    // have been handled, so the screen is shown while it reads and nothing
    // can be pressed in between.
    void readWhenOpened(QList<QPushButton*> buttons);
    virtual void readOnOpen() = 0;

    // The confirmation of a clearing: title "ｸﾘｱ", OK and Cancel, the
    // exclamation icon. True when the user chose OK.
    bool confirmClearing(const QString& text);

    // What "クリア" does.
    virtual void clearInAdapter() = 0;

    // The row of the two buttons, right-aligned: Command1 "クリア", which
    // runs clearInAdapter(), and Command2 "戻る", which closes the screen.
    QHBoxLayout* makeButtonRow();
    QPushButton* clearButton() const { return clearButton_; }
    QPushButton* backButton() const { return backButton_; }

    // Holds the screen busy through a clearing: commBusy set, the buttons
    // and the boxes disabled, all given back when it goes out of scope.
    class ClearingHold {
    public:
        ClearingHold(ReadingScreen& screen, QList<QPushButton*> buttons, QList<QWidget*> boxes);
        ~ClearingHold();
        ClearingHold(const ClearingHold&) = delete;
        ClearingHold& operator=(const ClearingHold&) = delete;

    private:
        shell::BusyGuard busy_;
        QList<QPointer<QWidget>> boxes_;
    };

private:
    void runOpeningRead();

    shell::AdapterCommands commands_;
    std::optional<shell::BusyGuard> opening_;
    QPushButton* clearButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
};

} // namespace ravonel::display

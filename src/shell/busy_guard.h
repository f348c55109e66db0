#pragma once
#include <QList>
#include <QPointer>
#include <QPushButton>

namespace ravonel::shell {

// Holds a screen busy for the length of a command sequence: sets commBusy
// and disables the given buttons, and puts both back when it goes out of
// scope, on every path. The sequence itself may end in a message box; the
// buttons stay disabled until the guard is gone.
class BusyGuard {
public:
    BusyGuard(bool& commBusy, QList<QPushButton*> buttons) : commBusy_(commBusy)
    {
        commBusy_ = true;
        for (QPushButton* button : buttons) {
            button->setEnabled(false);
            buttons_.append(button);
        }
    }
    ~BusyGuard()
    {
        for (const QPointer<QPushButton>& button : buttons_)
            if (button)
                button->setEnabled(true);
        commBusy_ = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& commBusy_;
    QList<QPointer<QPushButton>> buttons_;
};

} // namespace ravonel::shell

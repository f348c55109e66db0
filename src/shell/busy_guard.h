#pragma once
#include "shell/app_context.h"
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
    BusyGuard(AppContext& context, QList<QPushButton*> buttons) : context_(context)
    {
        context_.commBusy = true;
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
        context_.commBusy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    AppContext& context_;
    QList<QPointer<QPushButton>> buttons_;
};

} // namespace ravonel::shell

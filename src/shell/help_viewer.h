#pragma once

class QWidget;

namespace ravonel::shell {

// The help topics by context number: 1 main menu, 2 port common settings,
// 3 TEL port settings, 4 speed dials, 5 data port, 6 data display menu,
// 7 charges, 8 communication log, 9 product information, 10 firmware update,
// 13 TEL1/TEL2 common settings.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContext(QWidget* owner, int context) = 0;
    // The program no longer needs help: a help window it opened closes.
    virtual void quit() = 0;
};

} // namespace ravonel::shell

// Closing the main menu: the question whether to store the settings, or,
// while a settings file is edited, whether to save it.
#include "link/commands.h"
#include "shell/main_menu.h"
#include <QCloseEvent>

namespace ravonel::shell {

// Returns true when the closing may go on, which does not mean that anything was stored: No skips
// the command, and after a Yes whose command fails the error box is shown, the port is closed and
// the result is still true.
bool MainMenu::askToStore()
{
    AppContext& c = context_;
    const MessageAnswer answer =
        c.messages.show(this, tr("保存"),
                        tr("設定値をRavonelの不揮発性メモリに書き込みますか？\r"
                           "（書き込まない場合、設定値はRavonelの電源を切ると\r"
                           "  保存されません｡）"),
                        MessageStyle::YesNoCancelExclamation);
    // Every other answer leaves before the port is touched, so a cancelled close keeps the adapter
    // connected.
    if (answer != MessageAnswer::Yes && answer != MessageAnswer::No)
        return false;
    setEnabled(false);
    if (answer == MessageAnswer::Yes && !c.exchange.sendCommand(link::cmd::storeSettings()))
        showCommandError(c.messages, this);
    c.serial.closePort();
    setEnabled(true);
    return true;
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    AppContext& c = context_;
    if (c.editingFile()) {
        if (!leaveEditedFile()) {
            event->ignore();
            return;
        }
        c.help.quit();
    } else if (c.deviceState() != link::AdapterNormal) {
        // Reached without a question when the user gave up the port choice, because findAdapter
        // sets NoAdapter before it calls close().
        c.serial.closePort();
    } else if (!askToStore()) {
        event->ignore();
        return;
    } else {
        setEnabled(false);
        c.help.quit();
    }
    event->accept();
    Q_EMIT ended();
}

} // namespace ravonel::shell

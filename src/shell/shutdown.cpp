/*
 * Asks whether the adapter's settings go into its non-volatile memory before the port closes.
 * leaveAdapter() asks only in the state AdapterNormal and otherwise just closes the port.
 */
#include "shell/shutdown.h"
#include "link/commands.h"
#include "shell/main_menu.h"

namespace ravonel::shell {

bool Shutdown::askToStore(const QString& why)
{
    AppContext& c = context_;
    const QString question = MainMenu::tr("設定値をRavonelの不揮発性メモリに書き込みますか？\r"
                                          "（書き込まない場合、設定値はRavonelの電源を切ると\r"
                                          "  保存されません｡）");
    const MessageAnswer answer = c.messages.show(&menu_, MainMenu::tr("保存"),
                                                 why.isEmpty() ? question : why + u'\r' + question,
                                                 MessageStyle::YesNoCancelExclamation);
    // Any other answer, Cancel included, leaves the port open and the menu enabled.
    if (answer != MessageAnswer::Yes && answer != MessageAnswer::No)
        return false;
    menu_.setEnabled(false);
    // A failed store is reported, yet the port still closes and the caller gets true.
    if (answer == MessageAnswer::Yes && !c.exchange.sendCommand(link::cmd::storeSettings()))
        showCommandError(c.messages, &menu_);
    c.serial.closePort();
    menu_.setEnabled(true);
    return true;
}

bool Shutdown::leaveAdapter()
{
    AppContext& c = context_;
    if (c.deviceState() != link::AdapterNormal) {
        c.serial.closePort();
        return true;
    }
    if (!askToStore())
        return false;
    // askToStore() has enabled the menu again, so it is disabled anew.
    menu_.setEnabled(false);
    return true;
}

} // namespace ravonel::shell

#pragma once
#include "link/adapter_session.h"
#include <functional>

class QWidget;

namespace ravonel::shell {

class MessageBoxes;

// What a window that sends commands to the adapter uses: the session, the
// boxes that tell a failure, and what follows when the device vanished
// (AppContext::deviceLost, which the main menu sets and clears).
struct AdapterCommands {
    link::AdapterSession& session;
    MessageBoxes& messages;
    const std::function<void()>& deviceLost;
};

// "ATｺﾏﾝﾄﾞｴﾗｰ" for a failed exchange, with what the modem lines said when
// the command did not get out; when the port closed under it (the device
// vanished), deviceLost follows.
void showCommandError(const AdapterCommands& commands, QWidget* parent);

} // namespace ravonel::shell

#include "shell/adapter_commands.h"
#include "shell/app_context.h"
#include "shell/message_boxes.h"

namespace ravonel::shell {

void showCommandError(const AdapterCommands& commands, QWidget* parent)
{
    QStringList lines;
    if (const std::optional<link::ModemLines>& modem = commands.session.serial.notedModemLines())
        lines = lineHintLines(link::lineHints(*modem));
    showCommandError(commands.messages, parent, lines);
    if (!commands.session.serial.isOpen() && commands.deviceLost)
        commands.deviceLost();
}

void showCommandError(AppContext& context, QWidget* parent)
{
    showCommandError(context.adapterCommands(), parent);
}

} // namespace ravonel::shell

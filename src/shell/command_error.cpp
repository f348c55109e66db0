#include "shell/app_context.h"

namespace ravonel::shell {

void showCommandError(AppContext& context, QWidget* parent)
{
    QStringList lines;
    if (const std::optional<link::ModemLines>& modem = context.serial.notedModemLines())
        lines = lineHintLines(link::lineHints(*modem));
    showCommandError(context.messages, parent, lines);
    if (!context.serial.isOpen() && context.deviceLost)
        context.deviceLost();
}

} // namespace ravonel::shell

/*
 * Shows the failed command's message first, then reports a closed port through deviceLost.
 */
#include "shell/app_context.h"

namespace ravonel::shell {

void showCommandError(AppContext& context, QWidget* parent)
{
    showCommandError(context.messages, parent);
    if (!context.serial.isOpen() && context.deviceLost)
        context.deviceLost();
}

} // namespace ravonel::shell

#include "shell/app_context.h"

namespace ravonel::shell {

void ShowCommandError(AppContext& context, QWidget* parent)
{
    ShowCommandError(context.messages, parent);
    if (!context.serial.isOpen() && context.deviceLost)
        context.deviceLost();
}

} // namespace ravonel::shell

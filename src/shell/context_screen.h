#pragma once
#include "shell/app_context.h"
#include "shell/screen.h"

namespace ravonel::shell {

// A screen that still takes the whole context, for the windows not yet
// given only what they use (the firmware update screen, the restore window).
class ContextScreen : public Screen {
public:
    ContextScreen(AppContext& context, ScreenTraits declared, QWidget* menu)
        : Screen(context.screenServices(), std::move(declared), menu), context_(context)
    {
    }

    AppContext& context() const { return context_; }

private:
    AppContext& context_;
};

} // namespace ravonel::shell

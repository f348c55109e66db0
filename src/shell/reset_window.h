#pragma once
#include "shell/work_window.h"

namespace ravonel::shell {

struct AppContext;

// The window shown while the adapter is reset to its defaults, identified
// again and read back; it tells a failure itself.
class ResetWindow final : public WorkWindow {
    Q_OBJECT
public:
    ResetWindow(AppContext& context, QWidget* parent);
    // Whether the adapter took the reset ("AT&F" answered), once run.
    bool adapterWasReset() const { return adapterWasReset_; }

private:
    bool adapterWasReset_ = false;
};

} // namespace ravonel::shell

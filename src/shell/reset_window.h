#pragma once
#include "link/adapter_session.h"
#include "settings/device_settings.h"
#include "shell/work_window.h"

namespace ravonel::shell {

class MessageBoxes;

// The window shown while the adapter is reset to its defaults, identified
// again and read back into the copy; it tells a failure itself.
class ResetWindow final : public WorkWindow {
    Q_OBJECT
public:
    ResetWindow(link::AdapterSession& session, settings::DeviceSettings& copy, MessageBoxes& messages,
                QWidget* parent);
    // Whether the adapter took the reset ("AT&F" answered), once run.
    bool adapterWasReset() const { return adapterWasReset_; }

private:
    bool adapterWasReset_ = false;
};

} // namespace ravonel::shell

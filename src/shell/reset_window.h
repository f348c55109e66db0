#pragma once
#include "link/adapter_session.h"
#include "settings/device_settings.h"
#include "settings/factory_reset.h"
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

    // How the reset went, once the window has run; the ROM text before it.
    settings::FactoryResetResult result() const { return result_; }
    const QString& romBefore() const { return romBefore_; }

private:
    settings::FactoryResetResult result_ = settings::FactoryResetResult::ResetRefused;
    QString romBefore_;
};

} // namespace ravonel::shell

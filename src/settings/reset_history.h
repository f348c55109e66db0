#pragma once
#include "link/adapter_session.h"
#include "settings/factory_reset.h"

namespace ravonel::settings {

// Adds a reset to factory settings to the history (link/history_file.h), as
// either program made it: the port, the ROM text before and after, the
// outcome ("done" or "failed") and the backup. False with the reason.
bool recordResetInHistory(const QString& program, const link::AdapterSession& session, const QString& romBefore,
                          FactoryResetResult result, const DeviceSettings& after, const QString& backup,
                          QString* error);

} // namespace ravonel::settings

#pragma once
#include "link/adapter_session.h"
#include "settings/read_settings.h"

namespace ravonel::settings {

enum class FactoryResetResult {
    Done,
    ResetRefused,  // "AT&F" was not answered with success; nothing changed here
    NotIdentified, // the adapter did not identify itself after the reset
    ReadFailed,    // reading the settings anew failed (see the ReadFailure)
    UpdateUnfinished, // the adapter now reports an unfinished update: nothing to read
};

// Restores the adapter's factory settings: "AT&F", judged as a word result
// code whatever mode was in use because the reset may change it, then a new
// identification on the open port and every register read anew.
FactoryResetResult restoreFactorySettings(link::AdapterSession& session, DeviceSettings& settings,
                                          ReadFailure* failure = nullptr);

} // namespace ravonel::settings

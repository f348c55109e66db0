#pragma once
#include "emulator/emulated_adapter.h"
#include <memory>

namespace ravonel::app {

// The emulated adapter behind --demo. Its non-volatile memory lives in the
// user's data directory, so what was stored with "AT$S" survives a restart.
std::unique_ptr<emulator::EmulatedAdapter> startDemoAdapter(QString& error);

} // namespace ravonel::app

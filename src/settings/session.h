#pragma once
#include "link/connection.h"
#include "settings/read_settings.h"

namespace ravonel::settings {

// The write time-out once the adapter has answered: no per-character part,
// ten seconds for the whole write.
inline constexpr int sessionWriteMultiplierMs = 0;
inline constexpr int sessionWriteConstantMs = 10000;

enum class SessionOutcome {
    Ready,            // the adapter answered and every register was read
    UpdateUnfinished, // it reports an unfinished firmware update: nothing read
    PortUnusable,     // the port could not be opened or set up
    NoAnswer,         // no adapter answered at any speed; the port is closed
    TimeoutsRefused,  // the port refused the session's write time-out
    ReadFailed,       // a query of the read failed
};

// Starting a session on the connection's port: opens and probes it, and when
// the adapter answers normally sets the session's write time-out and reads
// every register into settings. On TimeoutsRefused and ReadFailed the port
// is left open; the caller decides what to tell and whether to close it.
// The probe tells its tries to connection.probeProgress, the read its
// queries to readProgress.
SessionOutcome startSession(link::Connection& connection, DeviceSettings& settings,
                            ReadFailure* failure = nullptr, const link::StepProgress& readProgress = {});

} // namespace ravonel::settings

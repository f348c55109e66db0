#pragma once
#include "link/adapter_session.h"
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

// Opening a session on the session's port, the one way both programs do
// it: opens and probes the port and, when the adapter answers normally,
// sets the session's write time-out. Ready, or why not; on TimeoutsRefused
// the port is left open (the caller decides whether to close it). The probe
// tells its tries to connection.probeProgress.
SessionOutcome openSession(link::AdapterSession& session);
// openSession, then every register read into settings (its queries told to
// readProgress). On ReadFailed the port is left open too.
SessionOutcome startSession(link::AdapterSession& session, DeviceSettings& settings,
                            ReadFailure* failure = nullptr, const link::StepProgress& readProgress = {});

// The program's copy read anew, as when a failed write may have left in it
// a value the adapter refused: on success the copy is what was read and the
// session no longer says it may differ; on failure the copy is untouched.
bool readCopyAnew(link::AdapterSession& session, DeviceSettings& copy, ReadFailure* failure = nullptr,
                  const link::StepProgress& progress = {});

} // namespace ravonel::settings

/*
 * Takes a connection through a fixed sequence: probe, firmware state, write time-out, full read.
 * Each stage has its own outcome on failure and ends the sequence, so registers are queried only
 * once the time-out is in place.
 */
#include "settings/session.h"

namespace ravonel::settings {

SessionOutcome startSession(link::Connection& connection, DeviceSettings& settings, ReadFailure* failure,
                            const link::StepProgress& readProgress)
{
    // Reset before the probe, so an UpdateUnfinished left by an earlier session cannot end this
    // one at the check below.
    connection.deviceState = link::AdapterNormal;
    switch (connection.probeAdapter()) {
    case link::ProbeOutcome::Unusable:
        return SessionOutcome::PortUnusable;
    case link::ProbeOutcome::NoAnswer:
        return SessionOutcome::NoAnswer;
    case link::ProbeOutcome::Answered:
        break;
    }
    if (connection.deviceState == link::UpdateUnfinished)
        return SessionOutcome::UpdateUnfinished;
    if (!connection.exchange().link().setTimeouts(sessionWriteMultiplierMs, sessionWriteConstantMs))
        return SessionOutcome::TimeoutsRefused;
    if (!readAllSettings(connection.exchange(), settings, failure, readProgress))
        return SessionOutcome::ReadFailed;
    return SessionOutcome::Ready;
}

} // namespace ravonel::settings

/*
 * Takes a session from opening the port to a filled settings copy: probe, check for an unfinished
 * update, write time-out, full read. Each stage runs only when the one before it succeeded, and
 * the first obstacle becomes the outcome. A later reread replaces the copy as a whole.
 */
#include "settings/session.h"

namespace ravonel::settings {

SessionOutcome openSession(link::AdapterSession& session)
{
    switch (session.openWithProbe()) {
    case link::ProbeOutcome::Unusable:
        return SessionOutcome::PortUnusable;
    case link::ProbeOutcome::NoAnswer:
        return SessionOutcome::NoAnswer;
    case link::ProbeOutcome::Answered:
        break;
    }
    if (session.deviceState() == link::UpdateUnfinished)
        return SessionOutcome::UpdateUnfinished;
    if (!session.serial.setTimeouts(sessionWriteMultiplierMs, sessionWriteConstantMs))
        return SessionOutcome::TimeoutsRefused;
    return SessionOutcome::Ready;
}

SessionOutcome startSession(link::AdapterSession& session, DeviceSettings& settings, ReadFailure* failure,
                            const link::StepProgress& readProgress)
{
    const SessionOutcome opened = openSession(session);
    if (opened != SessionOutcome::Ready)
        return opened;
    if (!readAllSettings(session.exchange, settings, failure, readProgress))
        return SessionOutcome::ReadFailed;
    return SessionOutcome::Ready;
}

bool readCopyAnew(link::AdapterSession& session, DeviceSettings& copy, ReadFailure* failure,
                  const link::StepProgress& progress)
{
    // readAllSettings() stores values as it goes, so reading straight into copy would leave new
    // and old values mixed after a failure.
    DeviceSettings fresh;
    if (!readAllSettings(session.exchange, fresh, failure, progress))
        return false;
    copy = fresh;
    session.markSettingsRead();
    return true;
}

} // namespace ravonel::settings

/*
 * Resets the adapter and refills the settings copy, going on to each step only when the one before
 * it succeeded.
 */
#include "settings/factory_reset.h"

namespace ravonel::settings {

FactoryResetResult restoreFactorySettings(link::AdapterSession& session, DeviceSettings& settings,
                                          ReadFailure* failure)
{
    switch (session.reset()) {
    case link::AdapterSession::ResetOutcome::Refused:
        return FactoryResetResult::ResetRefused;
    case link::AdapterSession::ResetOutcome::NotIdentified:
        return FactoryResetResult::NotIdentified;
    case link::AdapterSession::ResetOutcome::Identified:
        break;
    }
    // Checked ahead of the read, so with an unfinished update this returns before settings or
    // failure is written to.
    if (session.deviceState() == link::UpdateUnfinished)
        return FactoryResetResult::UpdateUnfinished;
    if (!readAllSettings(session.exchange, settings, failure))
        return FactoryResetResult::ReadFailed;
    return FactoryResetResult::Done;
}

} // namespace ravonel::settings

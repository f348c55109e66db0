#pragma once
#include "link/exchange_failure.h"
#include "settings/factory_reset.h"
#include <QString>

// What "ravonelctl reset" tells the user on standard error when the reset
// did not end with the adapter read anew, one line without the program's
// name in front.
namespace ravonel::cli {

struct ResetFailure {
    settings::FactoryResetResult result = settings::FactoryResetResult::Done;
    link::ExchangeFailure resetExchange = link::ExchangeFailure::None; // why "AT&F" failed
    bool lineHungUp = false;                                            // the port closed itself on the way
    settings::ReadFailure read;                                         // where reading anew failed
};

// Says what happened and what is known of the adapter's state: whether it
// was reset, and what to do next. Empty for a reset that was done.
QString resetFailureMessage(const ResetFailure& failure);

} // namespace ravonel::cli

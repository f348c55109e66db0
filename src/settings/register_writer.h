#pragma once
#include "link/at_exchange.h"
#include "link/progress.h"
#include "settings/register_catalogue.h"
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Writing a screen's registers: a list of steps, each naming an entry and how
// to take its value from the screen at the moment of the step.
namespace ravonel::settings {

enum class WriteAction {
    StoreAndSend, // store the value in the entry, then send the entry
    StoreOnly,    // store the value; a later step sends it
    SendOnly,     // send the entry as it stands (stored by an earlier step)
};

struct WriteStep {
    SettingKey key;
    // The value as the screen shows it now; nothing when the screen shows no
    // value for the entry (no button of a group selected), so that the entry
    // keeps its value and is sent as it is.
    std::function<std::optional<RegisterValue>()> take;
    WriteAction action = WriteAction::StoreAndSend;
};

// Where and why a write stopped.
struct WriteFailure {
    int command = 0;   // the failed command's place among those sent, from 1
    QString reg;       // the register as the AT commands name it
    QString line;      // the command line sent, without CR
    link::ExchangeFailure exchange = link::ExchangeFailure::None; // why the command failed
};

// Runs the steps in order. A step whose register the adapter's ROM version
// does not have is skipped: it is neither stored nor sent. Each value is
// stored just before its command goes out, so when a command fails the
// entries of that step and every earlier one hold the screen's values and the
// later ones keep theirs. Stops at the first failure and returns false;
// failure, when given, tells which command failed. progress, when given,
// hears after each step how many of the steps are done.
bool RunWriteSteps(link::AtExchange& exchange, DeviceSettings& settings, const std::vector<WriteStep>& steps,
                   WriteFailure* failure = nullptr, const link::StepProgress& progress = {});

} // namespace ravonel::settings

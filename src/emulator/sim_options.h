#pragma once
#include "emulator/config.h"

#include <QString>
#include <QStringList>

namespace ravonel::emulator {

struct SimArguments {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    Config config;
    QString text; // Help: the help text; Version: the version line; Error: what is wrong
};

// The options of ravonel-sim, the first argument being the program name.
SimArguments parseSimArguments(const QStringList& arguments);

} // namespace ravonel::emulator

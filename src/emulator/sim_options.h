#pragma once
#include "command_line/standard_options.h"
#include "emulator/config.h"

#include <QString>
#include <QStringList>

namespace ravonel::emulator {

struct SimArguments {
    using Outcome = command_line::Outcome;
    Outcome outcome = Outcome::Run;
    Config config;
    QString text; // Help: the help text; UsageError: what is wrong
};

// Every option the parser knows, with what --help says of it.
command_line::ProgramInterface simInterface();

// The options of ravonel-sim, the first argument being the program name.
SimArguments parseSimArguments(const QStringList& arguments);

} // namespace ravonel::emulator

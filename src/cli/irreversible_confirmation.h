#pragma once
#include "cli/link_stack.h"
#include <functional>
#include <optional>

namespace ravonel::cli {

// The one rule before a command changes the adapter for good (update, reset,
// charges --clear, log --clear): --yes (-y) goes ahead; on the controlling
// terminal (/dev/tty, whatever standard input is) the question is asked with
// [y/N] and only y or yes goes ahead; without a terminal nothing is asked and
// the command is refused. False, with the reason on standard error, means
// nothing may be sent: the caller exits 2. question builds the question from
// the port at stake ("COM1 (/dev/ttyUSB0)"). `action` names the command in
// the messages ("update", "log --clear").
using Question = std::function<QString(const QString& port)>;
bool confirmIrreversible(const CliOptions& options, LinkStack& stack, const Question& question, const char* action);

// The same rule with the question asked as it stands (several adapters:
// one question naming every port).
bool confirmIrreversibleOn(const CliOptions& options, const QString& question, const char* action);

// What a command asks before it changes the adapter for good, for the
// port(s) named: update, reset, charges --clear and log --clear; nothing for
// any other.
struct IrreversibleAsk {
    QString question;
    const char* action;
};
std::optional<IrreversibleAsk> irreversibleAsk(const CliOptions& options, const QString& ports);

// The exit code of a command refused before anything was sent.
constexpr int exitNothingSent = 2;

} // namespace ravonel::cli

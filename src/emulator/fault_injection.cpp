/*
 * Decides what becomes of a command line before the model sees it. answerLine first checks whether
 * the adapter is silenced, then asks injectedFault, and only a non-empty line without a fault
 * reaches executeCommand. The other paths build a Reply and leave state and configuration
 * untouched. Lines are matched byte for byte, so "at" does not match an entry for "AT".
 */
#include "emulator/fault_injection.h"

namespace ravonel::emulator {

InjectedFault injectedFault(const Config& config, const QByteArray& line, int lineNumber)
{
    using Kind = InjectedFault::Kind;
    if (config.silentOn.contains(line))
        return {Kind::Silence, {}};
    if (config.errorOn.contains(line) || (config.errorAt > 0 && lineNumber == config.errorAt))
        return {Kind::Error, {}};
    if (config.keepOn.contains(line))
        return {Kind::Keep, {}};
    if (const auto raw = config.rawReply.constFind(line); raw != config.rawReply.cend())
        return {Kind::RawReply, *raw};
    if (const auto body = config.rawBody.constFind(line); body != config.rawBody.cend())
        return {Kind::RawBody, *body};
    return {};
}

Reply answerLine(const QByteArray& line, int lineNumber, Config& config, AdapterState& state)
{
    if (state.silenced)
        return Reply{{}, FinalResult::None, false};
    const InjectedFault fault = injectedFault(config, line, lineNumber);
    switch (fault.kind) {
    case InjectedFault::Kind::None:
        // Checked after the fault lookup, so errorAt can still hit an empty line.
        if (line.isEmpty()) // an empty line is passed over
            return Reply{{}, FinalResult::None, false};
        return executeCommand(line, config, state);
    case InjectedFault::Kind::Silence: return Reply{{}, FinalResult::None, false};
    case InjectedFault::Kind::Error: return Reply{{}, FinalResult::Error, false};
    // enterDownload stays false, so a kept "AT&#Q6" answers OK without entering download mode.
    case InjectedFault::Kind::Keep: return Reply{{}, FinalResult::Ok, false};
    case InjectedFault::Kind::RawBody: return Reply{fault.bytes, FinalResult::Ok, false};
    case InjectedFault::Kind::RawReply: return Reply{fault.bytes, FinalResult::None, false};
    }
    return Reply{{}, FinalResult::None, false};
}

} // namespace ravonel::emulator

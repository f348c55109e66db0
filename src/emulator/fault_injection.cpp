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

} // namespace ravonel::emulator

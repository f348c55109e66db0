/*
 * Builds the bytes of a reply: information text goes into the body, and the code mode changes only
 * the final code after it.
 */
#include "emulator/framing.h"

namespace ravonel::emulator {

QByteArray informationText(const QList<QByteArray>& lines)
{
    // The lines A and B give CR LF A CR LF B CR LF.
    return "\r\n" + lines.join("\r\n") + "\r\n";
}

QByteArray finalCode(FinalResult result, CodeMode mode)
{
    const bool digit = mode == CodeMode::Digit;
    switch (result) {
    case FinalResult::Ok: return digit ? QByteArrayLiteral("0\r") : QByteArrayLiteral("\r\nOK\r\n");
    case FinalResult::Error: return digit ? QByteArrayLiteral("4\r") : QByteArrayLiteral("\r\nERROR\r\n");
    case FinalResult::None: break;
    }
    return {};
}

QByteArray replyBytes(const Reply& reply, CodeMode mode)
{
    return reply.body + finalCode(reply.final, mode);
}

} // namespace ravonel::emulator

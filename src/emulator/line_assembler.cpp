/*
 * Builds command lines from single bytes, handing one over at each CR, even an empty one.
 */
#include "emulator/line_assembler.h"

namespace ravonel::emulator {

std::optional<QByteArray> LineAssembler::take(char byte)
{
    switch (byte) {
    case '\r': {
        QByteArray line = std::move(line_);
        line_.clear();
        return line;
    }
    case '\n': break;
    // Chopping an empty line leaves it empty.
    case '\b': line_.chop(1); break;
    default:
        if (line_.size() < kLineBuffer)
            line_.append(byte);
    }
    return std::nullopt;
}

} // namespace ravonel::emulator

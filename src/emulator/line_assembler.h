#pragma once
#include <QByteArray>
#include <optional>

namespace ravonel::emulator {

// Collects a command line byte by byte up to its CR. A line feed is passed
// over, a backspace takes back the last character, and characters beyond
// the adapter's line buffer are dropped.
class LineAssembler {
public:
    static constexpr qsizetype kLineBuffer = 1024;

    // The complete line (without the CR) when byte is CR.
    std::optional<QByteArray> take(char byte);
    void clear() { line_.clear(); }

private:
    QByteArray line_;
};

} // namespace ravonel::emulator

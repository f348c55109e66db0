#pragma once
#include <QList>
#include <QString>

namespace ravonel::link {

// The modem control lines as the device reports them (TIOCMGET): the three
// the adapter drives and the two the program drives.
struct ModemLines {
    bool cts = false; // the adapter may take bytes (RTS/CTS flow control)
    bool dsr = false; // the adapter is switched on and ready
    bool cd = false;  // the adapter has a data connection up
    bool dtr = false;
    bool rts = false;
};

// What the lines tell when no adapter answered or a write did not drain.
enum class LineHint {
    CtsLow,   // the adapter may be off, or the cable lacks RTS/CTS
    DsrLow,   // with CTS low: nothing switched on seems to be connected
    CarrierUp // the adapter may be in a data call, where it takes no commands
};

QList<LineHint> lineHints(const ModemLines& lines);
// The hint for the user, in English; the desktop program has its own words.
QString describeLineHint(LineHint hint);

} // namespace ravonel::link

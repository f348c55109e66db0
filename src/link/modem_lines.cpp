/*
 * Turns a reading of the modem lines into hints on why an adapter stays silent, and a hint into an
 * English sentence.
 */
#include "link/modem_lines.h"

namespace ravonel::link {

QList<LineHint> lineHints(const ModemLines& lines)
{
    QList<LineHint> hints;
    if (!lines.cts) {
        hints << LineHint::CtsLow;
        // Looked at under a low CTS alone: cts and dsr both false give CtsLow, then DsrLow, while
        // a low DSR beside a high CTS adds nothing.
        if (!lines.dsr)
            hints << LineHint::DsrLow;
    }
    if (lines.cd)
        hints << LineHint::CarrierUp;
    return hints;
}

QString describeLineHint(LineHint hint)
{
    switch (hint) {
    case LineHint::CtsLow:
        return QStringLiteral("CTS is low: the adapter may be off, or the cable does not carry RTS/CTS");
    case LineHint::DsrLow:
        return QStringLiteral("DSR is low as well: nothing that is switched on seems to be connected");
    case LineHint::CarrierUp:
        return QStringLiteral("CD is high: the adapter may be in a data call, where it takes no commands");
    }
    return {};
}

} // namespace ravonel::link

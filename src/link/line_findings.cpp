#include "link/line_findings.h"

namespace ravonel::link {

QStringList describeRefusedSpeeds(const SerialLink& serial)
{
    QStringList sentences;
    for (const int rate : serial.refusedSpeeds())
        sentences << QStringLiteral("the port cannot run at %1 bit/s").arg(rate);
    return sentences;
}

QStringList describeNotedLines(const SerialLink& serial)
{
    QStringList sentences;
    if (const std::optional<ModemLines>& lines = serial.notedModemLines())
        for (const LineHint hint : lineHints(*lines))
            sentences << describeLineHint(hint);
    return sentences;
}

} // namespace ravonel::link

/*
 * Turns the reply to the log query into text for a box, and clears the log. The query's body is
 * first cut down to the raw log, which a separate step then makes showable, so a caller can choose
 * line breaks anew without querying again.
 */
#include "display/communication_log.h"
#include "link/at_exchange.h"
#include "link/commands.h"

namespace ravonel::display {

namespace {
constexpr QStringView logHeading = u"AT\\H0 =";
constexpr qsizetype headingLineEndLength = 2;
constexpr int columnsPerLine = 70;
} // namespace

std::optional<QString> rawLogOf(QStringView body)
{
    const qsizetype found = body.indexOf(logHeading, 0, Qt::CaseInsensitive);
    if (found < 0)
        return std::nullopt;
    // With the body "\r\nAT\H0 =\r\n01", the heading is found at 2 and is 7 long, so the log
    // starts at 11. A body ending before that gives an empty log, not a missing one.
    const qsizetype start = found + logHeading.size() + headingLineEndLength;
    return start < body.size() ? body.mid(start).toString() : QString();
}

QString logTextOf(QStringView rawLog, LineBreaks breaks)
{
    QString text;
    text.reserve(rawLog.size() + rawLog.size() / columnsPerLine * 2);
    int column = 0;
    for (const QChar c : rawLog) {
        text.append(c == QChar(u'\0') ? QChar(u' ') : c);
        if (breaks == LineBreaks::None)
            continue;
        column = c == u'\n' ? 0 : column + 1;
        // 140 characters without an LF therefore gain two CR LF pairs, the second at the very end.
        if (column == columnsPerLine) {
            text.append(QStringLiteral("\r\n"));
            column = 0;
        }
    }
    return text;
}

bool readLog(link::AtExchange& exchange, QString& rawLog)
{
    QString body;
    if (!exchange.queryDevice(link::cmd::readLog(), body))
        return false;
    const std::optional<QString> log = rawLogOf(body);
    if (!log)
        return false;
    rawLog = *log;
    return true;
}

bool clearLog(link::AtExchange& exchange)
{
    return exchange.sendCommand(link::cmd::clearLog());
}

} // namespace ravonel::display

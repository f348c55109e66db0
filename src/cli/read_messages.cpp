/*
 * Words the messages for a read that failed or a port where no adapter answered. A read failure is
 * put together from two parts, the query's subject and the reason, while the no-answer text is
 * chosen by the device's last error. The functions only build strings; printing is left to the
 * caller.
 */
#include "cli/read_messages.h"
#include "link/exchange_failure.h"

namespace ravonel::cli {

namespace {
// "the ROM version (ATI3)", "register $M1 (AT$M1?)".
QString subjectOf(const QString& query)
{
    // The two identification queries name no register; the general rule below would call this one
    // "register I3".
    if (query == QLatin1String("ATI3"))
        return QStringLiteral("the ROM version (ATI3)");
    if (query == QLatin1String("ATI4"))
        return QStringLiteral("the product name (ATI4)");
    // Drops the leading "AT" and a closing "?": "AT$M1?" becomes "$M1". The view points into query
    // and copies nothing.
    QStringView reg = QStringView(query).mid(2);
    if (reg.endsWith(u'?'))
        reg.chop(1);
    return QStringLiteral("register %1 (%2)").arg(reg, query);
}

QString reasonOf(const settings::ReadFailure& failure)
{
    using Reason = settings::ReadFailure::Reason;
    switch (failure.reason) {
    case Reason::None:
        return QStringLiteral("no failure");
    case Reason::QueryFailed:
        return link::describeExchangeFailure(failure.exchange);
    case Reason::NoVersionMark:
        return QStringLiteral("the version text holds no \"V\"");
    case Reason::ValueUnreadable:
        return QStringLiteral("the value of %1 in the reply cannot be taken apart").arg(failure.entry);
    }
    return QString();
}
} // namespace

QString readFailureMessage(const settings::ReadFailure& failure)
{
    return QStringLiteral("reading %1 failed: %2").arg(subjectOf(failure.query), reasonOf(failure));
}

QString noAnswerMessage(int port, const QString& path, link::PortError deviceError)
{
    const QString where = QStringLiteral("COM%1 (%2)").arg(port).arg(path);
    switch (deviceError) {
    case link::PortError::ReadFailed:
        return QStringLiteral("%1: the device vanished or was closed by the other side while the adapter "
                              "was being identified").arg(where);
    case link::PortError::WriteFailed:
        return QStringLiteral("%1: the identification command could not be written within the write time-out")
            .arg(where);
    // Other errors, and no error at all, count as silence on the line.
    default:
        return QStringLiteral("no adapter answered on %1 at any speed").arg(where);
    }
}

} // namespace ravonel::cli

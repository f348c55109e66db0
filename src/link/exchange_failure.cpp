/*
 * Gives each failure reason its fixed English phrase, for messages on the command line.
 */
#include "link/exchange_failure.h"

namespace ravonel::link {

QString describeExchangeFailure(ExchangeFailure failure)
{
    // There is no default branch, so a compiler can warn when a new reason lacks its phrase.
    switch (failure) {
    case ExchangeFailure::None:
        return QStringLiteral("no failure");
    case ExchangeFailure::WriteFailed:
        return QStringLiteral("the command could not be written within the write time-out");
    case ExchangeFailure::DeviceGone:
        return QStringLiteral("the device vanished or was closed by the other side");
    case ExchangeFailure::ErrorReply:
        return QStringLiteral("the adapter answered ERROR");
    case ExchangeFailure::NoReply:
        return QStringLiteral("no reply within the time-out");
    case ExchangeFailure::UnexpectedForm:
        return QStringLiteral("the reply did not have the expected form");
    case ExchangeFailure::ReplyTooLong:
        return QStringLiteral("the reply did not end");
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return QStringLiteral("unknown failure");
}

} // namespace ravonel::link

/*
 * Turns the result of a failed factory reset into one line that says how far it got. The main
 * question is whether AT&F took effect: a refused reset is judged by how its exchange failed,
 * while the later failures all state that the adapter was reset. Which fields of ResetFailure
 * count depends on the result.
 */
#include "cli/reset_messages.h"

namespace ravonel::cli {

namespace {
// "AT&F" did not end with success: whether the adapter took it depends on
// how the exchange failed.
QString resetCommandFailed(link::ExchangeFailure why)
{
    using link::ExchangeFailure;
    const QString reason = link::describeExchangeFailure(why);
    switch (why) {
    // An ERROR reply is a definite answer, so this case alone can say that nothing changed.
    case ExchangeFailure::ErrorReply:
        return QStringLiteral("the adapter refused the reset (AT&F); nothing changed");
    case ExchangeFailure::WriteFailed:
        return QStringLiteral("the reset (AT&F) failed: %1; the adapter did not get it whole").arg(reason);
    // The command may have been carried out before the line was lost, so the text promises neither
    // state and sends the user to "read".
    case ExchangeFailure::DeviceGone:
        return QStringLiteral("the line hung up during the reset (AT&F); whether the adapter was reset is not "
                              "known: check the line, then run \"ravonelctl read\"");
    case ExchangeFailure::NoReply:
        return QStringLiteral("the adapter did not answer the reset (AT&F); whether it was reset is not known: "
                              "check the line, then run \"ravonelctl read\"");
    // None of these proves success or refusal, so the reason is given and the state is left open.
    case ExchangeFailure::UnexpectedForm:
    case ExchangeFailure::ReplyTooLong:
    case ExchangeFailure::None:
        return QStringLiteral("the reset (AT&F) failed: %1; whether the adapter was reset is not known: run "
                              "\"ravonelctl read\"").arg(reason);
    }
    return QString();
}
} // namespace

QString resetFailureMessage(const ResetFailure& failure)
{
    using settings::FactoryResetResult;
    switch (failure.result) {
    case FactoryResetResult::Done:
        return QString();
    case FactoryResetResult::ResetRefused:
        return resetCommandFailed(failure.resetExchange);
    case FactoryResetResult::NotIdentified:
        // lineHungUp matters only here; both texts confirm the reset and differ in why the
        // identification is missing.
        if (failure.lineHungUp)
            return QStringLiteral("the adapter was reset (AT&F), but the line hung up before it identified "
                                  "itself again");
        return QStringLiteral("the adapter was reset (AT&F) but did not identify itself afterwards");
    case FactoryResetResult::UpdateUnfinished:
        return QStringLiteral("after the reset (AT&F) the adapter reports an unfinished firmware update (ROM "
                              "Version V0.00): its firmware must be sent again with \"ravonelctl update FILE\"");
    case FactoryResetResult::ReadFailed:
        return QStringLiteral("the adapter was reset, but reading its settings failed at %1")
            .arg(settings::describeReadFailure(failure.read));
    }
    // The switch has no default, so a compiler can warn when a new result has no case; this return
    // serves values outside the enumeration.
    return QString();
}

} // namespace ravonel::cli

#include "link/at_exchange.h"
#include "link/final_codes.h"

namespace ravonel::link {

namespace {
constexpr int replySilenceLimitSeconds = 10;
constexpr int wordCodeLength = 6;  // CR LF "OK" CR LF
constexpr int digitCodeLength = 2; // "0" CR
} // namespace

// Whatever of the command the line still holds was given up on: it must not
// reach the adapter later.
bool AtExchange::failWith(ExchangeFailure reason)
{
    lastFailure_ = reason;
    link_.discardOutput();
    return false;
}

// The serial device closes itself on a read or write error that means it is
// gone (a hang-up, a vanished device), so an open port means the other reason.
bool AtExchange::failOnPort(ExchangeFailure reasonWhileOpen)
{
    return failWith(link_.isOpen() ? reasonWhileOpen : ExchangeFailure::DeviceGone);
}

bool AtExchange::readResponse(QString& reply)
{
    lastFailure_ = ExchangeFailure::None;
    QChar ch;
    for (qsizetype received = 1;; ++received) {
        if (!link_.readByte(ch, replySilenceLimitSeconds))
            return failOnPort(ExchangeFailure::NoReply);
        reply.append(ch);
        if (ch == CR || ch == LF) {
            switch (judgeReplyEnd(reply)) {
            case ReplyEnd::Success:
                return true;
            case ReplyEnd::Error:
                return failWith(ExchangeFailure::ErrorReply);
            case ReplyEnd::Open:
                break;
            }
        }
        // Only more bytes could end this reply, and the cap takes none: it
        // fails now rather than on the silence limit after the last byte.
        if (received == longestReply)
            return failWith(ExchangeFailure::ReplyTooLong);
    }
}

bool AtExchange::exchange(const QString& command, QString& reply)
{
    if (!link_.writeChars(command + CR))
        return failOnPort(ExchangeFailure::WriteFailed);
    return readResponse(reply);
}

int AtExchange::expectedFramingLength(const QString& command) const
{
    const int echoLength = framing_.echo ? static_cast<int>(command.size()) + 1 : 0;
    return echoLength + (framing_.wordCodes ? wordCodeLength : digitCodeLength);
}

bool AtExchange::sendCommand(const QString& command)
{
    QString reply;
    if (!exchange(command, reply))
        return false;
    // Even after a success code, extra text or a missing echo makes the reply fail.
    if (reply.size() != expectedFramingLength(command))
        return failWith(ExchangeFailure::UnexpectedForm);
    return true;
}

bool AtExchange::queryDevice(const QString& command, QString& body)
{
    QString reply;
    if (!exchange(command, reply))
        return false;
    const qsizetype bodyLength = reply.size() - expectedFramingLength(command);
    if (bodyLength < 0)
        return failWith(ExchangeFailure::UnexpectedForm);
    const qsizetype echoLength = framing_.echo ? command.size() + 1 : 0;
    body = reply.mid(echoLength, bodyLength);
    return true;
}

} // namespace ravonel::link

#include "link/at_exchange.h"
#include "link/final_codes.h"

namespace ravonel::link {

namespace {
constexpr int replySilenceLimitSeconds = 10;
constexpr QChar CR(u'\r');
constexpr QChar LF(u'\n');
constexpr int wordCodeLength = 6;  // CR LF "OK" CR LF
constexpr int digitCodeLength = 2; // "0" CR
} // namespace

bool AtExchange::ReadResponse(QString& reply)
{
    QChar ch;
    for (;;) {
        if (!link_.ReadByte(ch, replySilenceLimitSeconds))
            return false;
        reply.append(ch);
        if (ch != CR && ch != LF)
            continue;
        switch (judgeReplyEnd(reply)) {
        case ReplyEnd::Success:
            return true;
        case ReplyEnd::Error:
            return false;
        case ReplyEnd::Open:
            break;
        }
    }
}

bool AtExchange::exchange(const QString& command, QString& reply)
{
    if (!link_.WriteChars(command + CR))
        return false;
    return ReadResponse(reply);
}

int AtExchange::expectedFramingLength(const QString& command) const
{
    const int echoLength = echoEnabled ? static_cast<int>(command.size()) + 1 : 0;
    return echoLength + (verboseEnabled ? wordCodeLength : digitCodeLength);
}

bool AtExchange::SendCommand(const QString& command)
{
    QString reply;
    if (!exchange(command, reply))
        return false;
    return reply.size() == expectedFramingLength(command);
}

bool AtExchange::QueryDevice(const QString& command, QString& body)
{
    QString reply;
    if (!exchange(command, reply))
        return false;
    const qsizetype bodyLength = reply.size() - expectedFramingLength(command);
    if (bodyLength < 0)
        return false;
    const qsizetype echoLength = echoEnabled ? command.size() + 1 : 0;
    body = reply.mid(echoLength, bodyLength);
    return true;
}

} // namespace ravonel::link

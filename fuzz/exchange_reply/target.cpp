// The reply reader and its judgement: a byte stream answers one command on a
// scripted port, in each of the four echo and code framings, as a command
// and as a query.
#include "fuzz_port.h"
#include "fuzz_support.h"
#include "link/at_exchange.h"
#include "link/final_codes.h"

using namespace ravonel;

namespace {
constexpr double byteGaps[] = {0, 0.3, 11}; // none, slow, longer than the silence limit

// Whether the exchange stopped at the first final code it could recognise:
// no earlier CR or LF already ended the reply.
bool stoppedAtFirstFinalCode(const QString& seen)
{
    for (qsizetype n = 1; n < seen.size(); ++n) {
        const QChar c = seen[n - 1];
        if ((c == u'\r' || c == u'\n') && link::judgeReplyEnd(seen.left(n)) != link::ReplyEnd::Open)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputReader in(data, size);
    const uint8_t mode = in.byte();
    const bool echo = mode & 1;
    const bool verbose = mode & 2;
    const bool asQuery = mode & 4;
    const QByteArray reply = in.rest();

    fuzz::FuzzLink fuzzLink;
    fuzz::FuzzPort& port = fuzzLink.port;
    port.byteGap = byteGaps[(mode >> 3) % 3];
    port.respond = [&reply](const QByteArray&) { return reply; };
    link::AtExchange& exchange = fuzzLink.exchange;
    exchange.setFraming({.echo = echo, .wordCodes = verbose});

    const QString command = asQuery ? QStringLiteral("AT$D2?") : QStringLiteral("AT$S");
    const QString untouched = QStringLiteral("untouched");
    QString body = untouched;
    const bool ok = asQuery ? exchange.queryDevice(command, body) : exchange.sendCommand(command);

    // It ended, and read only what was given, from the front.
    FUZZ_CHECK(port.bytesGiven == reply.size());
    FUZZ_CHECK(port.bytesRead <= reply.size());
    FUZZ_CHECK(port.bytesRead + port.pending() == reply.size());
    const QString seen = QString::fromLatin1(reply.left(port.bytesRead));
    FUZZ_CHECK(stoppedAtFirstFinalCode(seen));

    const qsizetype echoLength = echo ? command.size() + 1 : 0;
    const qsizetype framing = echoLength + (verbose ? 6 : 2);
    const link::ExchangeFailure failure = exchange.lastFailure();
    if (ok) {
        FUZZ_CHECK(failure == link::ExchangeFailure::None);
        FUZZ_CHECK(link::judgeReplyEnd(seen) == link::ReplyEnd::Success);
        if (asQuery) {
            // The body is the part of the reply between the echo and the code.
            FUZZ_CHECK(body.size() == seen.size() - framing);
            FUZZ_CHECK(QStringView(seen).mid(echoLength, body.size()) == body);
        } else {
            FUZZ_CHECK(seen.size() == framing);
        }
    } else {
        FUZZ_CHECK(failure != link::ExchangeFailure::None);
        FUZZ_CHECK(body == untouched);
        if (failure == link::ExchangeFailure::ErrorReply)
            FUZZ_CHECK(link::judgeReplyEnd(seen) == link::ReplyEnd::Error);
        if (failure == link::ExchangeFailure::UnexpectedForm)
            FUZZ_CHECK(link::judgeReplyEnd(seen) == link::ReplyEnd::Success);
        if (failure == link::ExchangeFailure::NoReply)
            FUZZ_CHECK(seen.isEmpty() || link::judgeReplyEnd(seen) == link::ReplyEnd::Open
                       || (seen.back() != u'\r' && seen.back() != u'\n'));
    }
    return 0;
}

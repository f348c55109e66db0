// Reading every register from an adapter whose answers come from the input:
// one piece per query, in the order the queries go out ("ATI3" first).
#include "fuzz_port.h"
#include "fuzz_support.h"
#include "scripted_adapter.h"
#include "settings/read_settings.h"
#include "settings/settings_listing.h"

using namespace ravonel;

namespace {
// How one piece answers its query.
enum class Answer : uint8_t {
    Raw,       // the piece is the whole reply
    Value,     // the piece is the value of a well-formed reply
    Body,      // the piece is the body between the echo and the success code
    Silence,   // nothing
    Usual,     // the adapter's usual answer, as if the piece were not there
};
constexpr int answerKinds = 5;
// A version above every ROM gate: its read is the longest.
constexpr float newestRomVersion = 9.99f;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputReader in(data, size);
    const uint8_t framing = in.byte();
    const QList<QByteArray> pieces = in.pieces();

    test::ScriptedAdapter adapter;
    adapter.echo = framing & 1;
    adapter.verbose = framing & 2;
    int queries = 0;
    QByteArray lastCommand;

    fuzz::FuzzLink fuzzLink;
    fuzzLink.port.respond = [&](const QByteArray& line) {
        lastCommand = line.chopped(1);
        const QByteArray piece = pieces.value(queries++);
        const auto kind = static_cast<Answer>(piece.isEmpty() ? uint8_t(Answer::Usual) : uint8_t(piece[0]) % answerKinds);
        const QByteArray content = piece.mid(1);
        test::ScriptedAdapter answer = adapter;
        switch (kind) {
        case Answer::Raw:
            return content;
        case Answer::Value: {
            const QByteArray reg = lastCommand.mid(2, lastCommand.endsWith('?') ? lastCommand.size() - 3 : -1);
            answer.bodies[lastCommand] = "\r\nAT" + reg + " = " + content + "\r\n";
            return answer.reply(line);
        }
        case Answer::Body:
            answer.bodies[lastCommand] = content;
            return answer.reply(line);
        case Answer::Silence:
            return QByteArray();
        case Answer::Usual:
            break;
        }
        return answer.reply(line);
    };
    link::AtExchange& exchange = fuzzLink.exchange;
    exchange.setFraming({.echo = adapter.echo, .wordCodes = adapter.verbose});

    settings::DeviceSettings deviceSettings;
    settings::ReadFailure failure;
    const bool ok = settings::readAllSettings(exchange, deviceSettings, &failure);

    using Reason = settings::ReadFailure::Reason;
    if (ok) {
        FUZZ_CHECK(failure.reason == Reason::None);
        FUZZ_CHECK(queries == settings::fullReadQueryCount(deviceSettings.romVersion));
        FUZZ_CHECK(!settings::listSettings(deviceSettings).isEmpty());
    } else {
        // A failure names the step, the query last sent and its reason.
        FUZZ_CHECK(failure.reason != Reason::None);
        FUZZ_CHECK(failure.step >= 1 && failure.step <= 24);
        FUZZ_CHECK(failure.query.toLatin1() == lastCommand);
        FUZZ_CHECK((failure.reason == Reason::QueryFailed) == (failure.exchange != link::ExchangeFailure::None));
        FUZZ_CHECK((failure.reason == Reason::ValueUnreadable) == !failure.entry.isEmpty());
        FUZZ_CHECK(queries >= 1 && queries <= settings::fullReadQueryCount(newestRomVersion));
    }
    return 0;
}

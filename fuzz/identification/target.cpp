// The identification reply: echo and code style, the adapter's state, and
// the ROM version number taken from the text.
#include "fuzz_port.h"
#include "fuzz_support.h"
#include "link/connection.h"
#include "settings/rom_gate.h"
#include "settings/value_rules.h"
#include <cmath>

using namespace ravonel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputReader in(data, size);
    const bool echoBefore = in.byte() & 1;
    const QByteArray reply = in.rest();

    fuzz::FuzzLink fuzzLink;
    fuzz::FuzzPort& port = fuzzLink.port;
    port.respond = [&reply](const QByteArray& line) { return line == "ATI3\r" ? reply : QByteArray(); };
    link::AtExchange& exchange = fuzzLink.exchange;
    exchange.setFraming({.echo = echoBefore, .wordCodes = false});
    link::Connection connection(exchange);
    // A new connection's state is normal; a failed handshake leaves it so.

    const bool ok = connection.handshake();

    // The whole reply is collected, up to the silence that ends it.
    FUZZ_CHECK(port.bytesRead == reply.size());
    if (reply.size() >= 5)
        FUZZ_CHECK(exchange.framing().echo == reply.startsWith("ATI3\r"));
    else
        FUZZ_CHECK(exchange.framing().echo == echoBefore);
    if (ok) {
        FUZZ_CHECK(connection.deviceState() == link::AdapterNormal || connection.deviceState() == link::UpdateUnfinished);
        if (connection.deviceState() == link::AdapterNormal)
            FUZZ_CHECK(exchange.framing().wordCodes ? reply.endsWith("\r\nOK\r\n") : reply.endsWith("\r\n0\r"));
        else
            FUZZ_CHECK(exchange.framing().wordCodes && reply.contains("ROM Version V0.00"));
    } else {
        FUZZ_CHECK(connection.deviceState() == link::AdapterNormal);
        FUZZ_CHECK(exchange.framing().wordCodes);
    }

    // The version number of any text: none without "V", never NaN, and the
    // ROM gates answer for whatever comes out (huge numbers included).
    const QString text = QString::fromLatin1(reply);
    const std::optional<float> version = settings::rules::romVersionOf(text);
    FUZZ_CHECK(version.has_value() == text.contains(u'V'));
    if (version) {
        FUZZ_CHECK(!std::isnan(*version));
        const bool at110 = settings::romAtLeast(*version, settings::RomGate::V110);
        const bool at160 = settings::romAtLeast(*version, settings::RomGate::V160);
        FUZZ_CHECK(!at160 || at110);
    }
    return 0;
}

// Writing a register and reading it back: any value the register catalogue
// allows on an adapter's ROM version, written with the catalogue's command
// to the emulated adapter and queried again as a full read queries it, comes
// out of the reply by the read's value rule unchanged. Both commands go
// through the exchange, in the framing the input chooses.
#include "emulator/adapter_model.h"
#include "fuzz_port.h"
#include "fuzz_support.h"
#include "settings/read_plan.h"
#include "settings/register_catalogue.h"

using namespace ravonel;
using namespace ravonel::settings;

namespace {
struct PlannedRegister {
    QString query;
    RomGate queryGate;
    PlannedValue value;
};

QList<PlannedRegister> allRegisters()
{
    QList<PlannedRegister> registers;
    for (const PlannedQuery& query : registerQueries())
        for (const PlannedValue& value : query.values)
            registers.append({query.command, query.gate, value});
    return registers;
}

// count digits, each from one input byte.
QString digitsFrom(fuzz::InputReader& in, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QChar(u'0' + in.byte() % 10));
    return text;
}

// A value the catalogue allows for the key on this ROM version.
RegisterValue valueFrom(fuzz::InputReader& in, const SettingKey& key, float romVersion)
{
    const RegisterFamily& family = familyOf(key);
    if (const auto* number = std::get_if<NumberKey>(&key)) {
        const ValueLimits limits = limitsOf(*number, romVersion);
        const int choices = (limits.max - limits.min) / limits.step + 1;
        const int raw = in.byte() << 8 | in.byte();
        return static_cast<qint16>(limits.min + raw % choices * limits.step);
    }
    if (std::holds_alternative<TextKey>(key))
        return digitsFrom(in, in.byte() % (family.digits + 1));
    AddressPair pair;
    pair.address = digitsFrom(in, in.byte() % (family.digits + 1));
    pair.subaddress = digitsFrom(in, in.byte() % (family.subaddressDigits + 1));
    return pair;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QList<PlannedRegister> registers = allRegisters();
    static const struct {
        float version;
        const char* text;
    } roms[] = {{1.09f, "ROM Version V1.09"}, {1.40f, "ROM Version V1.40"}, {1.50f, "ROM Version V1.50"},
                {1.60f, "ROM Version V1.60"}};

    fuzz::InputReader in(data, size);
    const uint8_t setup = in.byte();
    const auto& rom = roms[setup % 4];
    const PlannedRegister& reg = registers[in.byte() % registers.size()];
    const SettingKey& key = reg.value.key;
    if (!romAtLeast(rom.version, reg.queryGate) || !romAtLeast(rom.version, gateOf(key)))
        return 0; // neither written nor read on this adapter
    const RegisterValue value = valueFrom(in, key, rom.version);

    emulator::Config live;
    live.romText = rom.text;
    live.echo = setup & 4;
    live.codes = setup & 8 ? emulator::CodeMode::Digit : emulator::CodeMode::Word;
    emulator::AdapterState state;
    fuzz::FuzzLink fuzzLink;
    fuzzLink.port.respond = [&](const QByteArray& line) {
        const QByteArray echo = live.echo ? line : QByteArray(); // the adapter echoes what it receives
        return echo + emulator::replyBytes(emulator::executeCommand(line.chopped(1), live, state), live.codes);
    };
    link::AtExchange& exchange = fuzzLink.exchange;
    exchange.setFraming({.echo = live.echo, .wordCodes = live.codes == emulator::CodeMode::Word});

    FUZZ_CHECK(exchange.sendCommand(writeCommand(key, value)));
    QString body;
    FUZZ_CHECK(exchange.queryDevice(reg.query, body));
    DeviceSettings settings;
    FUZZ_CHECK(storePlannedValue(body, reg.value, settings));
    FUZZ_CHECK(entryValue(settings, key) == value);
    return 0;
}

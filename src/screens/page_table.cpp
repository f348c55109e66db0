#include "screens/page_table.h"
#include "screens/codec_rules.h"
#include "settings/rom_gate.h"
#include "settings/settings_listing.h"
#include <algorithm>

namespace ravonel::screens {

using settings::NumberKey;
using settings::RegisterValue;

namespace {

// A MaskBits binding must list no more controls than this: takeMask collects a tick for each
// control but shownBits stops here, so their vectors could never compare equal.
constexpr int maskBitCount = 3;

} // namespace

int valueOfButton(Codec codec, int button)
{
    return rulesOf(codec).valueOfButton(button);
}

std::vector<int> buttonIds(const Binding& binding)
{
    if (!binding.ids.empty())
        return binding.ids;
    // One id per caption, so a button without a caption still needs its nullptr entry to be
    // counted.
    std::vector<int> ids(binding.captions.size());
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = int(i);
    return ids;
}

std::vector<bool> shownBits(const Binding& binding, int value)
{
    std::vector<bool> bits;
    for (int i = 0; i < std::min<int>(maskBitCount, int(binding.controls.size())); ++i)
        bits.push_back((value & (1 << i)) != 0);
    return bits;
}

std::optional<int> shownChoice(const Binding& b, const settings::DeviceSettings& s)
{
    if (!std::holds_alternative<NumberKey>(b.key))
        return std::nullopt;
    return rulesOf(b.codec).shownChoice(b, s.number(std::get<NumberKey>(b.key)), s);
}

int digitsOf(const Binding& binding, int control)
{
    if (const auto* n = std::get_if<NumberKey>(&binding.key))
        return settings::digitsOf(*n);
    const settings::RegisterFamily& family = settings::familyOf(binding.key);
    return rulesOf(binding.codec).addressPair && control == 1 ? family.subaddressDigits : family.digits;
}

QString rowNumber(int row)
{
    // Two is a minimum width, so 100 would stay "100".
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

std::vector<settings::WriteStep> writeSteps(const PageTable& table, const ShownValues& shown,
                                            const settings::DeviceSettings& settings)
{
    std::vector<settings::WriteStep> steps;
    for (const Binding& b : table) {
        settings::WriteStep step{b.key, {}, b.step};
        if (!b.controls.isEmpty())
            step.take = [&b, &shown, &settings] { return rulesOf(b.codec).take(b, shown, settings); };
        steps.push_back(std::move(step));
    }
    return steps;
}

bool writeTable(link::AtExchange& exchange, settings::DeviceSettings& settings, const PageTable& table,
                const ShownValues& shown)
{
    // The steps read the same settings object that the runner receives, so a step that consults
    // the record, such as a mask, sees its state at that moment.
    return settings::RunWriteSteps(exchange, settings, writeSteps(table, shown, settings));
}

void storeTable(settings::DeviceSettings& settings, const PageTable& table, const ShownValues& shown)
{
    for (const settings::WriteStep& step : writeSteps(table, shown, settings)) {
        // A step that only sends has nothing to store, and a register beyond the record's ROM
        // version is skipped before its controls are read.
        if (step.action == settings::WriteAction::SendOnly || !step.take
            || !settings::romAtLeast(settings, settings::gateOf(step.key)))
            continue;
        if (const std::optional<RegisterValue> value = step.take())
            settings::storeEntry(settings, step.key, *value);
    }
}

std::optional<QString> firstFaultyControl(const PageTable& table, const ShownValues& shown, float romVersion)
{
    for (const Binding& b : table) {
        // What the adapter lacks is neither shown nor sent.
        if (!settings::romAtLeast(romVersion, settings::gateOf(b.key)))
            continue;
        if (rulesOf(b.codec).faulty(b, shown, romVersion))
            return b.controls.value(0);
    }
    return std::nullopt;
}

QString shownText(const Binding& b, const settings::DeviceSettings& record)
{
    const RegisterValue value = settings::entryValue(record, b.key);
    if (const std::optional<QString> text = rulesOf(b.codec).shownText(b, value, shownChoice(b, record)))
        return *text;
    return settings::listedValue(value);
}

} // namespace ravonel::screens

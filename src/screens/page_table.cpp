#include "screens/page_table.h"
#include "settings/rom_gate.h"
#include "settings/settings_listing.h"
#include <QCoreApplication>
#include <algorithm>

namespace ravonel::screens {

using settings::AddressPair;
using settings::NumberKey;
using settings::NumberReg;
using settings::RegisterValue;

namespace {

constexpr int maskBitCount = 3;

NumberKey numberKey(const Binding& b)
{
    return std::get<NumberKey>(b.key);
}

bool isOption(Codec codec)
{
    return codec == Codec::Option || codec == Codec::OptionFromOne || codec == Codec::OptionInverted
        || codec == Codec::ThroughputBod || codec == Codec::ThroughputBacp;
}

bool isAddress(Codec codec)
{
    return codec == Codec::Address || codec == Codec::DialledAddress || codec == Codec::SpeedDialRow;
}

// The number a text of digits only stands for, when the register takes it
// on an adapter of that ROM version.
std::optional<int> numberOfText(const Binding& b, const QString& text, float romVersion)
{
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (text.isEmpty() || !digitsOnly || !ok || !settings::limitsOf(numberKey(b), romVersion).contains(value))
        return std::nullopt;
    return value;
}

int maskOf(const std::vector<bool>& bits)
{
    int value = 0;
    for (size_t i = 0; i < bits.size(); ++i)
        value |= bits[i] ? 1 << i : 0;
    return value;
}

// The bits the boxes show now; a value that holds bits no box stands for is
// kept as it was loaded until a box changes.
std::optional<RegisterValue> takeMask(const Binding& b, const ShownValues& shown, const settings::DeviceSettings& s)
{
    std::vector<bool> ticks;
    for (const QString& box : b.controls)
        ticks.push_back(shown.choice(box).value_or(0) == 1);
    const int loaded = s.number(numberKey(b));
    const bool showsWhole = settings::familyOf(b.key).limits.contains(loaded);
    if (!showsWhole && ticks == shownBits(b, loaded & settings::limitsOf(numberKey(b), s.romVersion).max))
        return std::nullopt;
    return static_cast<qint16>(maskOf(ticks));
}

std::optional<RegisterValue> take(const Binding& b, const ShownValues& shown, const settings::DeviceSettings& s)
{
    const QString first = b.controls.value(0);
    switch (b.codec) {
    case Codec::Option:
    case Codec::OptionFromOne:
    case Codec::OptionInverted:
        if (const std::optional<int> button = shown.choice(first))
            return static_cast<qint16>(valueOfButton(b.codec, *button));
        return std::nullopt;
    case Codec::ThroughputBod:
        if (const std::optional<int> button = shown.choice(first))
            return static_cast<qint16>(valueOfButton(b.codec, *button));
        return std::nullopt;
    case Codec::ThroughputBacp: {
        const std::optional<int> button = shown.choice(first);
        return settings::numberValue(button && *button > 0 ? std::optional(valueOfButton(b.codec, *button)) : std::nullopt);
    }
    case Codec::TickInverted:
        if (const std::optional<int> ticked = shown.choice(first))
            return static_cast<qint16>(*ticked ? 0 : 1);
        return std::nullopt;
    case Codec::MaskBits:
        return takeMask(b, shown, s);
    case Codec::ListNumber:
        return settings::numberValue(shown.choice(first));
    case Codec::ListPosition:
        return static_cast<qint16>(shown.choice(first).value_or(0));
    case Codec::NumberText:
        return settings::numberValue(numberOfText(b, shown.text(first), s.romVersion));
    case Codec::Text:
        return shown.text(first).trimmed();
    case Codec::DialledAddress:
        return AddressPair{shown.text(first).trimmed(), shown.text(b.controls.value(1)).trimmed()};
    case Codec::Address:
    case Codec::SpeedDialRow:
        return AddressPair{shown.text(first), shown.text(b.controls.value(1))};
    }
    return std::nullopt;
}

QString shown(const char* source)
{
    return source ? QCoreApplication::translate("SettingsPage", source) : QString();
}

// The caption of a button of an option binding; its row's where it has none of its own.
QString buttonCaption(const Binding& b, int id)
{
    const std::vector<int> ids = buttonIds(b);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != id)
            continue;
        if (i < b.captions.size() && b.captions[i])
            return shown(b.captions[i]);
        if (i < b.rowCaptions.size())
            return shown(b.rowCaptions[i]);
    }
    return QString();
}

QString noEntry()
{
    return shown(QT_TRANSLATE_NOOP("SettingsPage", "なし"));
}

QString digitsShown(const QString& digits)
{
    return digits.isEmpty() ? noEntry() : digits;
}

} // namespace

int valueOfButton(Codec codec, int button)
{
    switch (codec) {
    case Codec::OptionFromOne: return button + 1;
    case Codec::OptionInverted: return button == 0 ? 1 : 0;
    case Codec::ThroughputBod: return button == 0 ? 0 : 1;
    case Codec::ThroughputBacp: return std::max(0, button - 1); // button 0 keeps $M1 (see take)
    default: return button;
    }
}

std::vector<int> buttonIds(const Binding& binding)
{
    if (!binding.ids.empty())
        return binding.ids;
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
    const int value = s.number(numberKey(b));
    if (isOption(b.codec)) {
        if (b.codec == Codec::ThroughputBod) {
            const int bacp = s.number(NumberKey{NumberReg::Bacp});
            if (value == 0)
                return 0;
            return value == 1 && (bacp == 0 || bacp == 1) ? std::optional(1 + bacp) : std::nullopt;
        }
        std::optional<int> button;
        for (const int id : buttonIds(b)) {
            if (valueOfButton(b.codec, id) == value)
                button = id;
        }
        return button;
    }
    switch (b.codec) {
    case Codec::TickInverted:
        return value == 0 || value == 1 ? std::optional(1 - value) : std::nullopt;
    case Codec::ListNumber:
        return value;
    case Codec::ListPosition:
        return value >= 0 && value < int(b.captions.size()) ? value : 0;
    default:
        return value;
    }
}

int digitsOf(const Binding& binding, int control)
{
    if (const auto* n = std::get_if<NumberKey>(&binding.key))
        return settings::digitsOf(*n);
    const settings::RegisterFamily& family = settings::familyOf(binding.key);
    return isAddress(binding.codec) && control == 1 ? family.subaddressDigits : family.digits;
}

QString rowNumber(int row)
{
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}

std::vector<settings::WriteStep> writeSteps(const PageTable& table, const ShownValues& shown,
                                            const settings::DeviceSettings& settings)
{
    std::vector<settings::WriteStep> steps;
    for (const Binding& b : table) {
        settings::WriteStep step{b.key, {}, b.step};
        if (!b.controls.isEmpty())
            step.take = [&b, &shown, &settings] { return take(b, shown, settings); };
        steps.push_back(std::move(step));
    }
    return steps;
}

bool writeTable(link::AtExchange& exchange, settings::DeviceSettings& settings, const PageTable& table,
                const ShownValues& shown)
{
    return settings::RunWriteSteps(exchange, settings, writeSteps(table, shown, settings));
}

void storeTable(settings::DeviceSettings& settings, const PageTable& table, const ShownValues& shown)
{
    for (const settings::WriteStep& step : writeSteps(table, shown, settings)) {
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
        if (b.codec == Codec::NumberText && !numberOfText(b, shown.text(b.controls.value(0)), romVersion))
            return b.controls.value(0);
        if ((b.codec == Codec::DialledAddress || b.codec == Codec::SpeedDialRow)
            && AddressPair{shown.text(b.controls.value(0)), shown.text(b.controls.value(1))}.lacksAddress())
            return b.controls.value(0);
    }
    return std::nullopt;
}

QString shownText(const Binding& b, const settings::DeviceSettings& record)
{
    const settings::RegisterValue value = settings::entryValue(record, b.key);
    const std::optional<int> choice = shownChoice(b, record);
    switch (b.codec) {
    case Codec::Option:
    case Codec::OptionFromOne:
    case Codec::OptionInverted:
    case Codec::ThroughputBod:
    case Codec::ThroughputBacp:
        if (choice) {
            if (const QString caption = buttonCaption(b, *choice); !caption.isEmpty())
                return caption;
        }
        break;
    case Codec::TickInverted:
        if (choice)
            return shown(*choice ? QT_TRANSLATE_NOOP("SettingsPage", "する") : QT_TRANSLATE_NOOP("SettingsPage", "しない"));
        break;
    case Codec::MaskBits: {
        QStringList ticked;
        const std::vector<bool> bits = shownBits(b, std::get<qint16>(value));
        for (size_t i = 0; i < bits.size() && i < b.rowCaptions.size(); ++i)
            if (bits[i])
                ticked << shown(b.rowCaptions[i]);
        return ticked.isEmpty() ? noEntry() : ticked.join(QStringLiteral("、"));
    }
    case Codec::ListPosition:
        if (choice && *choice < int(b.captions.size()))
            return shown(b.captions[size_t(*choice)]);
        break;
    case Codec::ListNumber:
    case Codec::NumberText:
        break;
    case Codec::Text:
        return digitsShown(std::get<QString>(value));
    case Codec::Address:
    case Codec::DialledAddress:
    case Codec::SpeedDialRow: {
        const auto& pair = std::get<settings::AddressPair>(value);
        return pair.subaddress.isEmpty() ? digitsShown(pair.address) : pair.address + u'/' + pair.subaddress;
    }
    }
    return settings::listedValue(value);
}

} // namespace ravonel::screens

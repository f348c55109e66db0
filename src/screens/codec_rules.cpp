#include "screens/codec_rules.h"
#include "settings/settings_listing.h"
#include <QCoreApplication>
#include <algorithm>

namespace ravonel::screens {

using settings::AddressPair;
using settings::NumberKey;
using settings::NumberReg;
using settings::RegisterValue;

namespace {

using Taken = std::optional<RegisterValue>;

NumberKey numberKey(const Binding& b)
{
    return std::get<NumberKey>(b.key);
}

QString shown(const char* source)
{
    return source ? QCoreApplication::translate("SettingsPage", source) : QString();
}

QString noEntry()
{
    return shown(QT_TRANSLATE_NOOP("SettingsPage", "なし"));
}

QString digitsShown(const QString& digits)
{
    return digits.isEmpty() ? noEntry() : digits;
}

// Rules several codecs share.

int sameNumber(int button)
{
    return button;
}

std::optional<int> valueItself(const Binding&, int value, const settings::DeviceSettings&)
{
    return value;
}

std::optional<QString> listed(const Binding&, const RegisterValue&, std::optional<int>)
{
    return std::nullopt;
}

bool neverFaulty(const Binding&, const ShownValues&, float)
{
    return false;
}

// A single control with a single caption.
const char* soleCaption(const Binding& b)
{
    return b.controls.size() == 1 && b.captions.size() == 1 ? b.captions.front() : nullptr;
}

const char* firstCaption(const Binding& b)
{
    return b.captions.empty() ? nullptr : b.captions.front();
}

// A list's captions are its entries.
const char* noOwnName(const Binding&)
{
    return nullptr;
}

// Option groups: the button's value, found among the binding's buttons.

template <int (*valueOf)(int)>
Taken takeButton(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    if (const std::optional<int> button = shown.choice(b.controls.value(0)))
        return static_cast<qint16>(valueOf(*button));
    return std::nullopt;
}

template <int (*valueOf)(int)>
std::optional<int> buttonOfValue(const Binding& b, int value, const settings::DeviceSettings&)
{
    std::optional<int> button;
    for (const int id : buttonIds(b)) {
        if (valueOf(id) == value)
            button = id;
    }
    return button;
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

std::optional<QString> buttonText(const Binding& b, const RegisterValue&, std::optional<int> choice)
{
    if (choice) {
        if (const QString caption = buttonCaption(b, *choice); !caption.isEmpty())
            return caption;
    }
    return std::nullopt;
}

int fromOne(int button)
{
    return button + 1;
}

int inverted(int button)
{
    return button == 0 ? 1 : 0;
}

// The throughput group: buttons 0, 1, 2 as $M3 0, 1, 1 and as $M1 -, 0, 1.
int bodOfButton(int button)
{
    return button == 0 ? 0 : 1;
}

std::optional<int> bodButton(const Binding&, int value, const settings::DeviceSettings& s)
{
    const int bacp = s.number(NumberKey{NumberReg::Bacp});
    if (value == 0)
        return 0;
    return value == 1 && (bacp == 0 || bacp == 1) ? std::optional(1 + bacp) : std::nullopt;
}

int bacpOfButton(int button)
{
    return std::max(0, button - 1); // button 0 keeps $M1 (see takeBacp)
}

Taken takeBacp(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    const std::optional<int> button = shown.choice(b.controls.value(0));
    return settings::numberValue(button && *button > 0 ? std::optional(bacpOfButton(*button)) : std::nullopt);
}

// The inverted check box.

Taken takeTick(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    if (const std::optional<int> ticked = shown.choice(b.controls.value(0)))
        return static_cast<qint16>(*ticked ? 0 : 1);
    return std::nullopt;
}

std::optional<int> tickOfValue(const Binding&, int value, const settings::DeviceSettings&)
{
    return value == 0 || value == 1 ? std::optional(1 - value) : std::nullopt;
}

std::optional<QString> tickText(const Binding&, const RegisterValue&, std::optional<int> choice)
{
    if (choice)
        return shown(*choice ? QT_TRANSLATE_NOOP("SettingsPage", "する") : QT_TRANSLATE_NOOP("SettingsPage", "しない"));
    return std::nullopt;
}

// The mask bits.

int maskOf(const std::vector<bool>& bits)
{
    int value = 0;
    for (size_t i = 0; i < bits.size(); ++i)
        value |= bits[i] ? 1 << i : 0;
    return value;
}

// The bits the boxes show now; a value that holds bits no box stands for is
// kept as it was loaded until a box changes.
Taken takeMask(const Binding& b, const ShownValues& shown, const settings::DeviceSettings& s)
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

std::optional<QString> maskText(const Binding& b, const RegisterValue& value, std::optional<int>)
{
    QStringList ticked;
    const std::vector<bool> bits = shownBits(b, std::get<qint16>(value));
    for (size_t i = 0; i < bits.size() && i < b.rowCaptions.size(); ++i)
        if (bits[i])
            ticked << shown(b.rowCaptions[i]);
    //: Between two ticked items of a list.
    return ticked.isEmpty() ? noEntry() : ticked.join(shown(QT_TRANSLATE_NOOP("SettingsPage", "、")));
}

// Lists.

Taken takeListNumber(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    return settings::numberValue(shown.choice(b.controls.value(0)));
}

Taken takeListPosition(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    return static_cast<qint16>(shown.choice(b.controls.value(0)).value_or(0));
}

std::optional<int> positionOfValue(const Binding& b, int value, const settings::DeviceSettings&)
{
    return value >= 0 && value < int(b.captions.size()) ? value : 0;
}

std::optional<QString> positionText(const Binding& b, const RegisterValue&, std::optional<int> choice)
{
    if (choice && *choice < int(b.captions.size()))
        return shown(b.captions[size_t(*choice)]);
    return std::nullopt;
}

// Digits.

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

Taken takeNumberText(const Binding& b, const ShownValues& shown, const settings::DeviceSettings& s)
{
    return settings::numberValue(numberOfText(b, shown.text(b.controls.value(0)), s.romVersion));
}

bool numberTextFaulty(const Binding& b, const ShownValues& shown, float romVersion)
{
    return !numberOfText(b, shown.text(b.controls.value(0)), romVersion);
}

Taken takeText(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    return shown.text(b.controls.value(0)).trimmed();
}

std::optional<QString> textShown(const Binding&, const RegisterValue& value, std::optional<int>)
{
    return digitsShown(std::get<QString>(value));
}

// Address and subaddress.

Taken takeAddress(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    return AddressPair{shown.text(b.controls.value(0)), shown.text(b.controls.value(1))};
}

Taken takeDialledAddress(const Binding& b, const ShownValues& shown, const settings::DeviceSettings&)
{
    return AddressPair{shown.text(b.controls.value(0)).trimmed(), shown.text(b.controls.value(1)).trimmed()};
}

// A subaddress without its address.
bool dialledFaulty(const Binding& b, const ShownValues& shown, float)
{
    return AddressPair{shown.text(b.controls.value(0)), shown.text(b.controls.value(1))}.lacksAddress();
}

std::optional<QString> addressText(const Binding&, const RegisterValue& value, std::optional<int>)
{
    const auto& pair = std::get<AddressPair>(value);
    return pair.subaddress.isEmpty() ? digitsShown(pair.address) : pair.address + u'/' + pair.subaddress;
}

// One row per codec, in the order of the enum: take, shown choice, shown
// text, check, a button's value, address pair, own name.
constexpr CodecRules rules[] = {
    {Codec::Option, takeButton<sameNumber>, buttonOfValue<sameNumber>, buttonText, neverFaulty, sameNumber, false, soleCaption},
    {Codec::OptionFromOne, takeButton<fromOne>, buttonOfValue<fromOne>, buttonText, neverFaulty, fromOne, false, soleCaption},
    {Codec::OptionInverted, takeButton<inverted>, buttonOfValue<inverted>, buttonText, neverFaulty, inverted, false, soleCaption},
    {Codec::ThroughputBod, takeButton<bodOfButton>, bodButton, buttonText, neverFaulty, bodOfButton, false, soleCaption},
    {Codec::ThroughputBacp, takeBacp, buttonOfValue<bacpOfButton>, buttonText, neverFaulty, bacpOfButton, false, soleCaption},
    {Codec::TickInverted, takeTick, tickOfValue, tickText, neverFaulty, sameNumber, false, firstCaption},
    {Codec::MaskBits, takeMask, valueItself, maskText, neverFaulty, sameNumber, false, soleCaption},
    {Codec::ListNumber, takeListNumber, valueItself, listed, neverFaulty, sameNumber, false, soleCaption},
    {Codec::ListPosition, takeListPosition, positionOfValue, positionText, neverFaulty, sameNumber, false, noOwnName},
    {Codec::NumberText, takeNumberText, valueItself, listed, numberTextFaulty, sameNumber, false, soleCaption},
    {Codec::Text, takeText, valueItself, textShown, neverFaulty, sameNumber, false, soleCaption},
    {Codec::Address, takeAddress, valueItself, addressText, neverFaulty, sameNumber, true, soleCaption},
    {Codec::DialledAddress, takeDialledAddress, valueItself, addressText, dialledFaulty, sameNumber, true, firstCaption},
    {Codec::SpeedDialRow, takeAddress, valueItself, addressText, dialledFaulty, sameNumber, true, soleCaption},
};
static_assert(oneRowPerCodec(rules), "every codec has its rules, in the order of the enum");

} // namespace

const CodecRules& rulesOf(Codec codec)
{
    return rules[size_t(codec)];
}

} // namespace ravonel::screens

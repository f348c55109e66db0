// The rules that take a value out of a reply body. Any value a rule accepts
// round-trips: written back in the adapter's form (CR LF, find text, value,
// CR LF) and taken again by the same rule, it comes out unchanged. On any
// body whatever, a taken text is a part of that body.
#include "fuzz_support.h"
#include "settings/read_plan.h"
#include "settings/register_catalogue.h"
#include "settings/value_rules.h"

using namespace ravonel;
using namespace ravonel::settings;

namespace {
QList<PlannedValue> allValues()
{
    QList<PlannedValue> values;
    for (const QString& id : {QStringLiteral("ATI3"), QStringLiteral("ATI4")})
        values.append({TextKey{}, rules::findTextFor(id), ValueRule::LineText});
    for (const PlannedQuery& query : registerQueries())
        values.append(query.values);
    return values;
}

QString frame(const QString& findText, const QString& value)
{
    return QStringLiteral("\r\n") + findText + value + QStringLiteral("\r\n");
}

// A taken value, or nothing when the rule refuses it.
std::optional<RegisterValue> take(const PlannedValue& value, const QString& body)
{
    DeviceSettings settings;
    if (!storePlannedValue(body, value, settings))
        return std::nullopt;
    return entryValue(settings, value.key);
}

// The value as the adapter writes it into its reply.
QString written(const RegisterValue& value)
{
    if (const auto* number = std::get_if<qint16>(&value))
        return QString::number(*number);
    if (const auto* pair = std::get_if<AddressPair>(&value))
        return pair->address + u'/' + pair->subaddress;
    return std::get<QString>(value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QList<PlannedValue> values = allValues();
    fuzz::InputReader in(data, size);
    const uint8_t choice = in.byte();
    const bool wholeBody = in.byte() & 1;
    const QString input = QString::fromLatin1(in.rest());
    const PlannedValue& value = values[choice % values.size()];

    const QString body = wholeBody ? input : frame(value.findText, input);
    const std::optional<RegisterValue> first = take(value, body);
    if (first) {
        if (value.rule == ValueRule::LineText)
            FUZZ_CHECK(body.contains(std::get<QString>(*first)));
        FUZZ_CHECK(take(value, frame(value.findText, written(*first))) == first);
    }
    if (!wholeBody && value.rule == ValueRule::LineText)
        FUZZ_CHECK(first && std::get<QString>(*first) == input); // a well-formed line gives its value as it is

    // Both number rules agree wherever the strict one accepts a text.
    if (const std::optional<qint16> strict = rules::strictNumberOf(input))
        FUZZ_CHECK(rules::numberOf(input) == strict);
    return 0;
}

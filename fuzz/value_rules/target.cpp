// The rules that take a value out of a reply body. Any value a rule accepts
// round-trips: written back in the adapter's form (CR LF, find text, value,
// CR LF) and taken again by the same rule, it comes out unchanged. On any
// body whatever, a taken text is a part of that body.
#include "fuzz_support.h"
#include "settings/read_plan.h"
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

// A taken value as one text, or nothing when the rule refuses it.
struct Taken {
    bool accepted = false;
    QString text;     // line text, the pair as address "/" subaddress
    qint16 number = 0;
    bool operator==(const Taken&) const = default;
};

Taken take(const PlannedValue& value, const QString& body)
{
    Taken taken;
    std::optional<qint16> number;
    switch (value.rule) {
    case ValueRule::LineText:
        if (const auto text = rules::takeLine(body, value.findText))
            return {true, *text, 0};
        return taken;
    case ValueRule::Pair: {
        const rules::PairTake pair = rules::takePair(body, value.findText);
        if (pair.address && pair.subaddress)
            return {true, *pair.address + u'/' + *pair.subaddress, 0};
        return taken;
    }
    case ValueRule::LineNumber:
        if (const auto text = rules::takeLine(body, value.findText))
            number = rules::numberOf(*text);
        break;
    case ValueRule::StrictNumber:
        if (const auto text = rules::takeLine(body, value.findText))
            number = rules::strictNumberOf(*text);
        break;
    case ValueRule::DigitNumber:
        number = rules::numberOf(rules::takeDigit(body, value.findText));
        break;
    case ValueRule::OneOrTwoDigits:
        number = rules::numberOf(rules::takeOneOrTwoDigits(body, value.findText));
        break;
    }
    if (number)
        return {true, QString(), *number};
    return taken;
}

// The value as the adapter writes it into its reply.
QString written(const PlannedValue& value, const Taken& taken)
{
    if (value.rule == ValueRule::LineText || value.rule == ValueRule::Pair)
        return taken.text;
    return QString::number(taken.number);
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
    const Taken first = take(value, body);
    if (first.accepted) {
        if (value.rule == ValueRule::LineText)
            FUZZ_CHECK(body.contains(first.text));
        const Taken again = take(value, frame(value.findText, written(value, first)));
        FUZZ_CHECK(again == first);
    }
    if (!wholeBody && value.rule == ValueRule::LineText)
        FUZZ_CHECK(first.accepted && first.text == input); // a well-formed line gives its value as it is

    // Both number rules agree wherever the strict one accepts a text.
    if (const std::optional<qint16> strict = rules::strictNumberOf(input))
        FUZZ_CHECK(rules::numberOf(input) == strict);
    return 0;
}

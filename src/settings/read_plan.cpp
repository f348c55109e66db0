/*
 * Turns the catalogue's read order into the queries of a full read and takes values out of their
 * replies. The plan is built once and shared; readAllSettings walks it, and entriesInReadOrder
 * applies the same ROM test to it to tell which entries such a read covers. storePlannedValue then
 * handles one value at a time, picking the parser by the value's rule and the storage by its key.
 */
#include "settings/read_plan.h"
#include "link/commands.h"
#include "settings/register_catalogue.h"
#include "settings/value_rules.h"

namespace ravonel::settings {

namespace cmd = link::cmd;

namespace {
// Step 5 is "AT$N0", which lists the data port's registers: its values come
// out of one reply, each found by its name.
constexpr int listingStep = 5;

// One query per register in the catalogue's read order, "AT" + register +
// "?" with the find text derived from it, sent from the register's ROM version.
QList<PlannedQuery> buildPlan()
{
    QList<PlannedQuery> plan;
    for (const ReadEntry& entry : readOrder()) {
        const QString name = registerName(entry.key);
        if (entry.step == listingStep) {
            // The read order is sorted by step, so the listing's entries are adjacent: the first
            // opens the query and the others join it. The query is sent for any ROM version, which
            // fits because its three registers, $N5, $N6 and $N9, have no later gate.
            if (plan.isEmpty() || plan.last().step != listingStep)
                plan.append({listingStep, cmd::listDataPort(), RomGate::Always, {}});
            plan.last().values.append({entry.key, rules::findTextFor(cmd::plain(name)), entry.rule});
            continue;
        }
        const QString command = cmd::query(name);
        plan.append({entry.step, command, gateOf(entry.key), {{entry.key, rules::findTextFor(command), entry.rule}}});
    }
    return plan;
}
} // namespace

const QList<PlannedQuery>& registerQueries()
{
    // Built on the first call. The reference stays valid until the program ends.
    static const QList<PlannedQuery> plan = buildPlan();
    return plan;
}

QList<SettingKey> entriesInReadOrder(float romVersion)
{
    QList<SettingKey> keys;
    for (const PlannedQuery& query : registerQueries()) {
        if (!romAtLeast(romVersion, query.gate))
            continue;
        for (const PlannedValue& value : query.values)
            keys.append(value.key);
    }
    return keys;
}

bool storePlannedValue(const QString& body, const PlannedValue& value, DeviceSettings& settings)
{
    // The four number rules fill this and share the check and the store after the switch. The text
    // and address rules return on their own.
    std::optional<qint16> number;
    switch (value.rule) {
    case ValueRule::LineText: {
        const std::optional<QString> text = rules::takeLine(body, value.findText);
        if (!text)
            return false;
        // std::get throws when the key is of another kind, so rule and key must agree. The
        // catalogue gives LineText only to text families, Pair only to address families and the
        // number rules only to number families.
        settings.text(std::get<TextKey>(value.key)) = *text;
        return true;
    }
    case ValueRule::Pair: {
        const rules::PairTake pair = rules::takePair(body, value.findText);
        AddressPair& entry = settings.address(std::get<AddressKey>(value.key));
        if (!pair.address)
            return false;
        entry.address = *pair.address; // kept even when the subaddress fails
        if (!pair.subaddress)
            return false;
        entry.subaddress = *pair.subaddress;
        return true;
    }
    case ValueRule::LineNumber:
        if (const std::optional<QString> text = rules::takeLine(body, value.findText))
            number = rules::numberOf(*text);
        break;
    case ValueRule::StrictNumber:
        if (const std::optional<QString> text = rules::takeLine(body, value.findText))
            number = rules::strictNumberOf(*text);
        break;
    case ValueRule::DigitNumber:
        number = rules::numberOf(rules::takeDigit(body, value.findText));
        break;
    case ValueRule::OneOrTwoDigits:
        number = rules::numberOf(rules::takeOneOrTwoDigits(body, value.findText));
        break;
    }
    // A number that could not be taken leaves the old entry in place.
    if (!number)
        return false;
    settings.number(std::get<NumberKey>(value.key)) = *number;
    return true;
}

} // namespace ravonel::settings

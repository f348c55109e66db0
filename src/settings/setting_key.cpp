/*
 * Gives the port indexes and row numbers each register family has, and checks keys against them. A
 * family without ports or rows gets the range 0 to 0, so a valid key leaves its unused index at 0.
 */
#include "settings/setting_key.h"

namespace ravonel::settings {

namespace {
constexpr IndexRange telPorts{1, 2};
constexpr IndexRange allPorts{0, 2};
constexpr IndexRange single{0, 0};

} // namespace

IndexRange portsOf(NumberReg reg)
{
    // Relies on the declaration order of NumberReg: GlobalIncoming comes after CallAcceptance and
    // before INumberIncoming, so it gets ports 0 to 2. An enumerator added in the wrong group
    // would get the wrong range.
    if (reg <= NumberReg::CallAcceptance)
        return telPorts;
    if (reg <= NumberReg::INumberIncoming)
        return allPorts;
    return single;
}

IndexRange rowsOf(TextReg reg)
{
    switch (reg) {
    case TextReg::INumberText:
        return {1, 3};
    case TextReg::ForwardingDestination:
        return {0, 2};
    case TextReg::SubscriberNumber:
        break;
    }
    return single;
}

IndexRange portsOf(AddressReg reg)
{
    switch (reg) {
    case AddressReg::OwnAddress:
        return allPorts;
    case AddressReg::SpeedDial:
        return telPorts;
    case AddressReg::ForwardingSource:
        break;
    }
    return single;
}

IndexRange rowsOf(AddressReg reg)
{
    switch (reg) {
    case AddressReg::ForwardingSource:
        return {0, 2};
    case AddressReg::SpeedDial:
        return {0, 19};
    case AddressReg::OwnAddress:
        break;
    }
    return single;
}

bool isValid(const SettingKey& key)
{
    // The count must be tested as well: portsOf answers 0 to 0 for a value past the last
    // enumerator, and port 0 would pass.
    if (const auto* n = std::get_if<NumberKey>(&key))
        return static_cast<int>(n->reg) < numberRegCount && portsOf(n->reg).contains(n->port);
    if (const auto* t = std::get_if<TextKey>(&key))
        return static_cast<int>(t->reg) < textRegCount && rowsOf(t->reg).contains(t->row);
    const auto& a = std::get<AddressKey>(key);
    return static_cast<int>(a.reg) < addressRegCount && portsOf(a.reg).contains(a.port)
        && rowsOf(a.reg).contains(a.row);
}

} // namespace ravonel::settings

#pragma once
#include "link_fixture.h"
#include "scripted_adapter.h"
#include "settings/device_settings.h"
#include "settings/read_plan.h"

namespace ravonel::test {

// The link rig on a scripted port, COM1 open, answered by a scripted
// adapter, on the virtual clock.
struct SettingsRig : LinkFixture {
    SettingsRig()
    {
        port.respond = [this](const QByteArray& line) { return adapter.reply(line); };
        frame(false, true);
    }

    // The exchange frames replies as the adapter sends them.
    void frame(bool echo, bool verbose)
    {
        adapter.echo = echo;
        adapter.verbose = verbose;
        exchange.setFraming({.echo = echo, .wordCodes = verbose});
    }

    ScriptedAdapter adapter;
};

// Every entry of the record set to a value no read produces here.
inline void fillWithOldValues(settings::DeviceSettings& s)
{
    using namespace settings;
    for (const SettingKey& key : entriesInReadOrder(99.0f)) {
        if (const auto* n = std::get_if<NumberKey>(&key))
            s.number(*n) = -99;
        else if (const auto* t = std::get_if<TextKey>(&key))
            s.text(*t) = QStringLiteral("old");
        else
            s.address(std::get<AddressKey>(key)) = {QStringLiteral("old"), QStringLiteral("old")};
    }
}

// An entry's content as one text: a number in decimal, a text as it is, a
// pair as address "|" subaddress.
inline QString entryText(const settings::DeviceSettings& s, const settings::SettingKey& key)
{
    using namespace settings;
    if (const auto* n = std::get_if<NumberKey>(&key))
        return QString::number(s.number(*n));
    if (const auto* t = std::get_if<TextKey>(&key))
        return s.text(*t);
    const AddressPair& pair = s.address(std::get<AddressKey>(key));
    return pair.address + u'|' + pair.subaddress;
}

inline QString entryText(const settings::DeviceSettings& s, const char* registerName)
{
    return entryText(s, *settings::keyForRegister(QString::fromLatin1(registerName)));
}

} // namespace ravonel::test

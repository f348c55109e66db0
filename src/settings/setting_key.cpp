#include "settings/setting_key.h"
#include "link/commands.h"
#include <QHash>

namespace ravonel::settings {

namespace cmd = link::cmd;

namespace {
constexpr IndexRange telPorts{1, 2};
constexpr IndexRange allPorts{0, 2};
constexpr IndexRange single{0, 0};

QString numberName(NumberReg reg, int port)
{
    switch (reg) {
    case NumberReg::CommunicationClass:
        return cmd::portRegister(port, 1);
    case NumberReg::SelectiveReception:
        return cmd::portRegister(port, 3);
    case NumberReg::ReceiverVolume:
        return cmd::receiverVolumeRegister(port);
    case NumberReg::RingingSignal:
        return cmd::portRegister(port, 8);
    case NumberReg::CallerNumberDisplay:
        return cmd::portRegister(port, 9);
    case NumberReg::CalledNumberDialIn:
        return cmd::portRegister(port, 10);
    case NumberReg::ForwardingPartyNumber:
        return cmd::portRegister(port, 11);
    case NumberReg::CallingSubaddress:
        return cmd::portRegister(port, 12);
    case NumberReg::CalledSubaddress:
        return cmd::portRegister(port, 13);
    case NumberReg::CallWaiting:
        return cmd::callWaitingRegister(port);
    case NumberReg::CallAcceptance:
        return cmd::callAcceptanceRegister(port);
    case NumberReg::CallerNotification:
        return cmd::callerNotificationRegister(port);
    case NumberReg::GlobalIncoming:
        return cmd::portRegister(port, 5);
    case NumberReg::NoSubaddressIncoming:
        return cmd::portRegister(port, 6);
    case NumberReg::OutgoingINumber:
        return cmd::portRegister(port, 21);
    case NumberReg::INumberIncoming:
        return cmd::portRegister(port, 22);
    case NumberReg::PowerFailureRinging:
        return QStringLiteral("$D2");
    case NumberReg::PreferredPort:
        return QStringLiteral("$D3");
    case NumberReg::ThreePartyCalling:
        return QStringLiteral("$D5");
    case NumberReg::TransferDuringCall:
        return QStringLiteral("$D6");
    case NumberReg::CallForwarding:
        return QStringLiteral("$D7");
    case NumberReg::SpeakerSwitchTimer:
        return QStringLiteral("$D8");
    case NumberReg::ForwardingAnnouncement:
        return QStringLiteral("$Z5");
    case NumberReg::NoTrafficTimeout:
        return QStringLiteral("$N9");
    case NumberReg::ErSignalControl:
        return QStringLiteral("&D");
    case NumberReg::Bacp:
        return QStringLiteral("$M1");
    case NumberReg::ResourceBod:
        return QStringLiteral("$M2");
    case NumberReg::ThroughputBod:
        return QStringLiteral("$M3");
    case NumberReg::LinkAddTime:
        return QStringLiteral("$M4");
    case NumberReg::LinkRemoveTime:
        return QStringLiteral("$M5");
    case NumberReg::LinkAddThreshold:
        return QStringLiteral("$M6");
    case NumberReg::LinkRemoveThreshold:
        return QStringLiteral("$M7");
    case NumberReg::INumberService:
        return QStringLiteral("$E0");
    }
    return {};
}

QString textName(TextReg reg, int row)
{
    switch (reg) {
    case TextReg::SubscriberNumber:
        return QStringLiteral("$D11");
    case TextReg::INumberText:
        return QStringLiteral("$E%1").arg(row);
    case TextReg::ForwardingDestination:
        return QStringLiteral("$Y%1").arg(row);
    }
    return {};
}

QString addressName(AddressReg reg, int port, int row)
{
    switch (reg) {
    case AddressReg::OwnAddress:
        return cmd::ownAddressRegister(port);
    case AddressReg::ForwardingSource:
        return QStringLiteral("$Z%1").arg(row);
    case AddressReg::SpeedDial:
        return cmd::speedDialRegister(port, row);
    }
    return {};
}

QHash<QString, SettingKey> buildNameIndex()
{
    QHash<QString, SettingKey> index;
    for (int r = 0; r < numberRegCount; ++r) {
        const auto reg = static_cast<NumberReg>(r);
        const IndexRange ports = portsOf(reg);
        for (int port = ports.first; port <= ports.last; ++port)
            index.insert(numberName(reg, port), NumberKey{reg, port});
    }
    for (int r = 0; r < textRegCount; ++r) {
        const auto reg = static_cast<TextReg>(r);
        const IndexRange rows = rowsOf(reg);
        for (int row = rows.first; row <= rows.last; ++row)
            index.insert(textName(reg, row), TextKey{reg, row});
    }
    for (int r = 0; r < addressRegCount; ++r) {
        const auto reg = static_cast<AddressReg>(r);
        const IndexRange ports = portsOf(reg);
        const IndexRange rows = rowsOf(reg);
        for (int port = ports.first; port <= ports.last; ++port)
            for (int row = rows.first; row <= rows.last; ++row)
                index.insert(addressName(reg, port, row), AddressKey{reg, port, row});
    }
    return index;
}
} // namespace

IndexRange portsOf(NumberReg reg)
{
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
    if (const auto* n = std::get_if<NumberKey>(&key))
        return static_cast<int>(n->reg) < numberRegCount && portsOf(n->reg).contains(n->port);
    if (const auto* t = std::get_if<TextKey>(&key))
        return static_cast<int>(t->reg) < textRegCount && rowsOf(t->reg).contains(t->row);
    const auto& a = std::get<AddressKey>(key);
    return static_cast<int>(a.reg) < addressRegCount && portsOf(a.reg).contains(a.port)
        && rowsOf(a.reg).contains(a.row);
}

QString registerName(const SettingKey& key)
{
    if (!isValid(key))
        return {};
    if (const auto* n = std::get_if<NumberKey>(&key))
        return numberName(n->reg, n->port);
    if (const auto* t = std::get_if<TextKey>(&key))
        return textName(t->reg, t->row);
    const auto& a = std::get<AddressKey>(key);
    return addressName(a.reg, a.port, a.row);
}

std::optional<SettingKey> keyForRegister(QStringView name)
{
    static const QHash<QString, SettingKey> index = buildNameIndex();
    const auto it = index.constFind(name.toString());
    if (it == index.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace ravonel::settings

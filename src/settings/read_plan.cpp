#include "settings/read_plan.h"
#include "link/commands.h"
#include "settings/register_catalogue.h"
#include "settings/value_rules.h"

namespace ravonel::settings {

namespace cmd = link::cmd;

namespace {
class PlanBuilder {
public:
    // A register query "AT" + register + "?", its find text derived from it,
    // sent from the ROM version the catalogue gives.
    void add(int step, const SettingKey& key, ValueRule rule)
    {
        const QString command = cmd::query(registerName(key));
        plan.append({step, command, gateOf(key), {{key, rules::findTextFor(command), rule}}});
    }

    QList<PlannedQuery> plan;
};

// "AT$N0" lists the data port's registers; three of them are taken.
PlannedQuery dataPortListing()
{
    const auto listed = [](NumberReg reg, ValueRule rule) {
        const NumberKey key{reg, 0};
        return PlannedValue{key, rules::findTextFor(cmd::plain(registerName(key))), rule};
    };
    return {5,
            cmd::listDataPort(),
            RomGate::Always,
            {listed(NumberReg::GlobalIncoming, ValueRule::DigitNumber),
             listed(NumberReg::NoSubaddressIncoming, ValueRule::DigitNumber),
             listed(NumberReg::NoTrafficTimeout, ValueRule::OneOrTwoDigits)}};
}

// The per-TEL-port registers of step 9, in the order of their numbers.
constexpr NumberReg telOptionsByNumber[] = {
    NumberReg::CommunicationClass,  // 1
    NumberReg::SelectiveReception,  // 3
    NumberReg::GlobalIncoming,      // 5
    NumberReg::NoSubaddressIncoming, // 6
    NumberReg::RingingSignal,       // 8
    NumberReg::CallerNumberDisplay, // 9
    NumberReg::CalledNumberDialIn,  // 10
    NumberReg::ForwardingPartyNumber, // 11
    NumberReg::CallingSubaddress,   // 12
    NumberReg::CalledSubaddress,    // 13
};

QList<PlannedQuery> buildPlan()
{
    const IndexRange telPorts = portsOf(NumberReg::ReceiverVolume);
    const IndexRange allPorts = portsOf(NumberReg::CallerNotification);
    PlanBuilder b;
    b.add(3, NumberKey{NumberReg::PowerFailureRinging}, ValueRule::LineNumber);
    b.add(4, NumberKey{NumberReg::PreferredPort}, ValueRule::LineNumber);
    b.plan.append(dataPortListing());
    b.add(6, NumberKey{NumberReg::ErSignalControl}, ValueRule::LineNumber);
    for (int port = telPorts.first; port <= telPorts.last; ++port)
        b.add(7, NumberKey{NumberReg::ReceiverVolume, port}, ValueRule::LineNumber);
    for (int port = telPorts.first; port <= telPorts.last; ++port)
        for (int row = 0; row < rowsOf(AddressReg::SpeedDial).size(); ++row)
            b.add(8, AddressKey{AddressReg::SpeedDial, port, row}, ValueRule::Pair);
    for (int port = telPorts.first; port <= telPorts.last; ++port)
        for (const NumberReg reg : telOptionsByNumber)
            b.add(9, NumberKey{reg, port}, ValueRule::DigitNumber);
    for (int port = allPorts.first; port <= allPorts.last; ++port)
        b.add(10, NumberKey{NumberReg::CallerNotification, port}, ValueRule::LineNumber);
    for (int port = telPorts.first; port <= telPorts.last; ++port)
        b.add(11, AddressKey{AddressReg::OwnAddress, port}, ValueRule::Pair);
    b.add(12, AddressKey{AddressReg::OwnAddress, 0}, ValueRule::Pair);
    for (int port = telPorts.first; port <= telPorts.last; ++port)
        b.add(13, NumberKey{NumberReg::CallWaiting, port}, ValueRule::LineNumber);
    for (int port = telPorts.first; port <= telPorts.last; ++port)
        b.add(14, NumberKey{NumberReg::CallAcceptance, port}, ValueRule::LineNumber);

    b.add(15, TextKey{TextReg::SubscriberNumber}, ValueRule::LineText);
    for (const NumberReg reg : {NumberReg::Bacp, NumberReg::ResourceBod, NumberReg::ThroughputBod,
                                NumberReg::LinkAddTime, NumberReg::LinkRemoveTime, NumberReg::LinkAddThreshold,
                                NumberReg::LinkRemoveThreshold})
        b.add(16, NumberKey{reg}, ValueRule::LineNumber);
    for (const NumberReg reg : {NumberReg::ThreePartyCalling, NumberReg::TransferDuringCall,
                                NumberReg::CallForwarding, NumberReg::SpeakerSwitchTimer})
        b.add(17, NumberKey{reg}, ValueRule::LineNumber);
    b.add(18, NumberKey{NumberReg::ForwardingAnnouncement}, ValueRule::LineNumber);
    for (int row = 0; row < rowsOf(AddressReg::ForwardingSource).size(); ++row)
        b.add(19, AddressKey{AddressReg::ForwardingSource, 0, row}, ValueRule::Pair);
    for (int row = 0; row < rowsOf(TextReg::ForwardingDestination).size(); ++row)
        b.add(20, TextKey{TextReg::ForwardingDestination, row}, ValueRule::LineText);

    // The third i-number text comes before the service switch and the other two.
    b.add(21, TextKey{TextReg::INumberText, 3}, ValueRule::LineText);
    b.add(22, NumberKey{NumberReg::INumberService}, ValueRule::LineNumber);
    for (int row = 1; row <= 2; ++row)
        b.add(23, TextKey{TextReg::INumberText, row}, ValueRule::LineText);
    for (int port = allPorts.first; port <= allPorts.last; ++port) {
        b.add(24, NumberKey{NumberReg::OutgoingINumber, port}, ValueRule::StrictNumber);
        b.add(24, NumberKey{NumberReg::INumberIncoming, port}, ValueRule::StrictNumber);
    }
    return b.plan;
}
} // namespace

const QList<PlannedQuery>& registerQueries()
{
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
    std::optional<qint16> number;
    switch (value.rule) {
    case ValueRule::LineText: {
        const std::optional<QString> text = rules::takeLine(body, value.findText);
        if (!text)
            return false;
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
    if (!number)
        return false;
    settings.number(std::get<NumberKey>(value.key)) = *number;
    return true;
}

} // namespace ravonel::settings

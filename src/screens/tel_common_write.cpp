/*
 * Turns the shared telephone settings into an ordered list of write steps and hands it to
 * RunWriteSteps. Each step pairs a register key with a function that reads its control, so
 * building the list reads nothing from the screen. These functions refer to the controls by
 * reference, so the controls have to outlive the run.
 */
#include "screens/tel_common_write.h"
#include "settings/register_writer.h"

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;
using settings::RegisterValue;
using settings::TextKey;
using settings::TextReg;
using settings::WriteStep;

namespace {

// In the order of TelCommonGroup.
constexpr NumberReg groupRegisters[] = {
    NumberReg::PowerFailureRinging, NumberReg::PreferredPort, NumberReg::ThreePartyCalling,
    NumberReg::TransferDuringCall,  NumberReg::CallForwarding,
};
// This checks the count, not the order: a new group needs its register at the position of its
// enumerator.
static_assert(std::size(groupRegisters) == telCommonGroupCount);

// The group is captured by value because this parameter is gone by the time the step runs.
WriteStep groupStep(const TelCommonControls& controls, TelCommonGroup group)
{
    return {NumberKey{registerOf(group)}, [&controls, group]() -> std::optional<RegisterValue> {
                if (const std::optional<int> button = controls.selectedButton(group))
                    return static_cast<qint16>(*button);
                return std::nullopt;
            }};
}

} // namespace

settings::NumberReg registerOf(TelCommonGroup group)
{
    return groupRegisters[static_cast<int>(group)];
}

bool WriteTelCommonSettings(link::AtExchange& exchange, settings::DeviceSettings& settings,
                            const TelCommonControls& controls)
{
    const TelCommonControls& c = controls;
    std::vector<WriteStep> steps{
        groupStep(c, TelCommonGroup::PowerFailureRinging),
        groupStep(c, TelCommonGroup::PreferredPort),
        {TextKey{TextReg::SubscriberNumber}, [&c]() -> std::optional<RegisterValue> { return c.subscriberNumber().trimmed(); }},
        groupStep(c, TelCommonGroup::ThreePartyCalling),
        groupStep(c, TelCommonGroup::TransferDuringCall),
        {NumberKey{NumberReg::SpeakerSwitchTimer}, [&c]() -> std::optional<RegisterValue> {
             // The timer's register takes the seconds themselves, whereas the announcement further
             // down is stored as a list position.
             if (const std::optional<int> seconds = c.speakerSwitchSeconds())
                 return static_cast<qint16>(*seconds);
             return std::nullopt;
         }},
        groupStep(c, TelCommonGroup::CallForwarding),
        {NumberKey{NumberReg::ForwardingAnnouncement},
         [&c]() -> std::optional<RegisterValue> { return static_cast<qint16>(c.announcementPosition()); }},
    };
    // All destinations go before the first source, so the two loops can't be merged without
    // changing the order of the commands.
    for (int row = 0; row < forwardingRowCount; ++row) {
        steps.push_back({TextKey{TextReg::ForwardingDestination, row},
                         [&c, row]() -> std::optional<RegisterValue> { return c.forwardingDestination(row).trimmed(); }});
    }
    for (int row = 0; row < forwardingRowCount; ++row) {
        // The row is copied into the function, since the loop variable no longer exists when the
        // step runs. Address and subaddress travel as one value under one key.
        steps.push_back({AddressKey{AddressReg::ForwardingSource, 0, row}, [&c, row]() -> std::optional<RegisterValue> {
                             return settings::AddressPair{c.forwardingSourceAddress(row).trimmed(),
                                                          c.forwardingSourceSubaddress(row).trimmed()};
                         }});
    }
    // Registers the adapter's ROM lacks ($D11 onwards below 1.10) are skipped by the runner.
    return settings::RunWriteSteps(exchange, settings, steps);
}

} // namespace ravonel::screens

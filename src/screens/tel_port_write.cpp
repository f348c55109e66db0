/*
 * Converts between the buttons of a TEL port's screen and register values, and writes the screen's
 * choices to the adapter. WriteTelPortSettings builds a list of steps, each pairing a register key
 * with a function that asks the controls for the value, and hands the list to RunWriteSteps. The
 * group's number ties the parts together: it indexes the register list and decides the button
 * count and the inversion.
 */
#include "screens/tel_port_write.h"
#include "settings/register_writer.h"

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;
using settings::RegisterValue;

namespace {

// Each group and the register family it shows, in the order of TelPortGroup.
constexpr NumberReg groupRegisters[] = {
    NumberReg::CommunicationClass,  NumberReg::SelectiveReception,    NumberReg::ReceiverVolume,
    NumberReg::RingingSignal,       NumberReg::CallerNumberDisplay,   NumberReg::CalledNumberDialIn,
    NumberReg::ForwardingPartyNumber, NumberReg::CallingSubaddress,   NumberReg::CalledSubaddress,
    NumberReg::CallWaiting,         NumberReg::CallAcceptance,
};
// registerOf indexes the list without a bounds check, so a new group needs a register here. Only
// the count is checked, not the order.
static_assert(std::size(groupRegisters) == telPortGroupCount);

// Call rejection shows "しない" first, but its register holds 1 for calls accepted.
bool inverted(TelPortGroup group)
{
    return group == TelPortGroup::CallRejection;
}

} // namespace

settings::NumberReg registerOf(TelPortGroup group)
{
    return groupRegisters[static_cast<int>(group)];
}

int buttonCount(TelPortGroup group)
{
    // These two registers hold 0 to 2, the other groups' registers 0 or 1.
    return group == TelPortGroup::CommunicationClass || group == TelPortGroup::CallWaiting ? 3 : 2;
}

int valueOfButton(TelPortGroup group, int button)
{
    if (inverted(group))
        return button == 0 ? 1 : 0;
    return button;
}

std::optional<int> buttonOfValue(TelPortGroup group, int value)
{
    // For the inverted group, value 1 gives button 0 and value 0 gives button 1. A value of 2
    // gives -1, which the range check turns into nothing.
    const int button = inverted(group) ? 1 - value : value;
    if (button < 0 || button >= buttonCount(group))
        return std::nullopt;
    return button;
}

bool WriteTelPortSettings(link::AtExchange& exchange, settings::DeviceSettings& settings, int port,
                          const TelPortControls& controls)
{
    std::vector<settings::WriteStep> steps;
    for (int g = 0; g < telPortGroupCount; ++g) {
        const auto group = static_cast<TelPortGroup>(g);
        // The group is captured by value because the loop variable is gone when the step runs. The
        // controls may be captured by reference, as they outlive this call.
        steps.push_back({NumberKey{registerOf(group), port}, [&controls, group]() -> std::optional<RegisterValue> {
                             if (const std::optional<int> button = controls.selectedButton(group))
                                 return static_cast<qint16>(valueOfButton(group, *button));
                             return std::nullopt;
                         }});
    }
    steps.push_back({AddressKey{AddressReg::OwnAddress, port}, [&controls]() -> std::optional<RegisterValue> {
                         return settings::AddressPair{controls.address(), controls.subaddress()};
                     }});
    return settings::RunWriteSteps(exchange, settings, steps);
}

} // namespace ravonel::screens

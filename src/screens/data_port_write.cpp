/*
 * Turns the data port screen's controls into an ordered list of write steps and hands it to
 * settings::RunWriteSteps. A step pairs a register key with a function that queries the controls
 * when it is called, not when the list is built. Small converters translate between buttons or
 * text and register values, and an empty optional passes through them to mean that there is no new
 * value.
 */
#include "screens/data_port_write.h"
#include "settings/register_writer.h"
#include <algorithm>

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;
using settings::NumberKey;
using settings::NumberReg;
using settings::RegisterValue;
using settings::WriteAction;
using settings::WriteStep;

namespace {

// Inclusive: "10" is accepted and "11" is not. No lower limit is needed, as a minus sign already
// fails the digit test.
constexpr int longestSupervision = 10;

// In the order of DataPortList.
constexpr NumberReg listRegisters[] = {
    NumberReg::LinkAddTime,
    NumberReg::LinkAddThreshold,
    NumberReg::LinkRemoveTime,
    NumberReg::LinkRemoveThreshold,
};
// Catches a list added without its register, but not a wrong order: two swapped entries would
// still compile and send each list's number to the other's register.
static_assert(std::size(listRegisters) == dataPortListCount);

std::optional<RegisterValue> number(std::optional<int> value)
{
    if (!value)
        return std::nullopt;
    // The range is not checked here, so the number must already fit in 16 bits.
    return static_cast<qint16>(*value);
}

WriteStep buttonStep(NumberReg reg, const DataPortControls& controls, DataPortGroup group)
{
    // The group is copied but the controls are held by reference, so they must outlive the step.
    return {NumberKey{reg}, [&controls, group] { return number(controls.selectedButton(group)); }};
}

WriteStep listStep(const DataPortControls& controls, DataPortList list)
{
    return {NumberKey{registerOf(list)}, [&controls, list] { return number(controls.shownNumber(list)); }};
}

} // namespace

settings::NumberReg registerOf(DataPortList list)
{
    // The enumerator is used directly as the array index, so only the named DataPortList values
    // are valid.
    return listRegisters[static_cast<int>(list)];
}

ThroughputSetting throughputOfButton(int button)
{
    switch (button) {
    case 1: return {1, 0};
    case 2: return {1, 1};
    default: return {0, std::nullopt}; // BACP keeps its value while throughput BOD is off
    }
}

// The inverse of throughputOfButton: (1, 1) gives button 2 and (0, any BACP) gives button 0, while
// (1, 2) and (2, 0) give nothing.
std::optional<int> throughputButtonOf(int throughputBod, int bacp)
{
    if (throughputBod == 0)
        return 0;
    if (throughputBod == 1 && (bacp == 0 || bacp == 1))
        return 1 + bacp;
    return std::nullopt;
}

std::optional<int> supervisionMinutesOf(const QString& text)
{
    // toInt alone would also take a sign or surrounding blanks, as in "+5". The test is true for
    // an empty text, hence the separate isEmpty check below; ok turns false when the digits
    // overflow an int.
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const int minutes = text.toInt(&ok, 10);
    if (text.isEmpty() || !digitsOnly || !ok || minutes > longestSupervision)
        return std::nullopt;
    return minutes;
}

bool WriteDataPortSettings(link::AtExchange& exchange, settings::DeviceSettings& settings,
                           const DataPortControls& controls)
{
    const DataPortControls& c = controls;
    auto throughput = [&c]() -> std::optional<ThroughputSetting> {
        if (const std::optional<int> button = c.selectedButton(DataPortGroup::ThroughputBod))
            return throughputOfButton(*button);
        return std::nullopt;
    };
    const std::vector<WriteStep> steps{
        {NumberKey{NumberReg::NoTrafficTimeout}, [&c] { return number(supervisionMinutesOf(c.supervisionMinutes())); }},
        buttonStep(NumberReg::ErSignalControl, c, DataPortGroup::ErSignal),
        {AddressKey{AddressReg::OwnAddress, 0},
         [&c]() -> std::optional<RegisterValue> { return settings::AddressPair{c.address(), c.subaddress()}; }},
        // Both throughput BOD registers take the buttons' values before $M1 goes out.
        {NumberKey{NumberReg::ThroughputBod},
         [throughput] {
             const std::optional<ThroughputSetting> setting = throughput();
             return number(setting ? std::optional<int>(setting->throughputBod) : std::nullopt);
         },
         WriteAction::StoreOnly},
        {NumberKey{NumberReg::Bacp},
         [throughput] {
             // With button 0 selected the setting exists but its bacp is empty, so this step
             // yields nothing, just as when no button is selected.
             const std::optional<ThroughputSetting> setting = throughput();
             return number(setting ? setting->bacp : std::nullopt);
         }},
        {NumberKey{NumberReg::ThroughputBod}, {}, WriteAction::SendOnly},
        buttonStep(NumberReg::ResourceBod, c, DataPortGroup::ResourceBod),
        listStep(c, DataPortList::LinkAddTime),
        listStep(c, DataPortList::LinkRemoveTime),
        listStep(c, DataPortList::LinkAddThreshold),
        listStep(c, DataPortList::LinkRemoveThreshold),
    };
    // The BOD registers need ROM 1.10; the runner skips them on an older adapter.
    return settings::RunWriteSteps(exchange, settings, steps);
}

} // namespace ravonel::screens

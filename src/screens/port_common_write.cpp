/*
 * Turns the state of the three-port screen into an ordered list of write steps and hands it to the
 * step runner. Each step pairs a register key with a function that asks the controls for the value
 * when the step runs, so the controls must outlive the run. The small functions before it convert
 * between register values and what buttons and boxes show; a value without a counterpart becomes
 * "nothing" and is passed on as such.
 */
#include "screens/port_common_write.h"
#include "settings/register_writer.h"

namespace ravonel::screens {

using settings::NumberKey;
using settings::NumberReg;
using settings::RegisterValue;
using settings::TextKey;
using settings::TextReg;
using settings::WriteAction;
using settings::WriteStep;

namespace {

// The sum of the three tick bits, 1 + 2 + 4.
constexpr int incomingMask = 7;

// Keeps "nothing" as nothing instead of turning it into 0, which would be a real register value.
std::optional<RegisterValue> numberValue(std::optional<int> value)
{
    if (!value)
        return std::nullopt;
    return static_cast<qint16>(*value);
}

} // namespace

int portOfColumn(int column)
{
    // Column 2 is the one that wraps: (2 + 1) % 3 is 0, the data port.
    Q_ASSERT(column >= 0 && column < portColumnCount);
    return (column + 1) % portColumnCount;
}

// Whatever is not NoSubaddress maps to the global register, so a further frame would need a case
// of its own.
settings::NumberReg registerOf(AcceptanceFrame frame)
{
    return frame == AcceptanceFrame::NoSubaddress ? NumberReg::NoSubaddressIncoming : NumberReg::GlobalIncoming;
}

int acceptanceValue(bool ticked)
{
    return ticked ? 0 : 1;
}

// Undoes acceptanceValue. A value such as 2 gives nothing rather than passing for unticked.
std::optional<bool> acceptanceTickOf(int value)
{
    if (value != 0 && value != 1)
        return std::nullopt;
    return value == 0;
}

// Ticks for numbers 1 and 3 give 1 + 0 + 4 = 5.
int incomingValue(const INumberTicks& ticks)
{
    return (ticks[0] ? 1 : 0) + (ticks[1] ? 2 : 0) + (ticks[2] ? 4 : 0);
}

// A value of 13 shows as ticks 1 and 3, and encoding those again gives 5: the bit worth 8 is lost.
// Ask incomingShowsWhole before relying on the way back.
INumberTicks incomingTicksOf(int value)
{
    return {(value & 1) != 0, (value & 2) != 0, (value & 4) != 0};
}

// Negative values are ruled out too, although their low bits would still yield ticks.
bool incomingShowsWhole(int value)
{
    return value >= 0 && value <= incomingMask;
}

int outgoingValue(int button)
{
    return button + 1;
}

// Register values 1 to 3 become buttons 0 to 2; 0 and 4 select no button.
std::optional<int> outgoingButtonOf(int value)
{
    if (value < 1 || value > 3)
        return std::nullopt;
    return value - 1;
}

bool WritePortCommonSettings(link::AtExchange& exchange, settings::DeviceSettings& settings,
                             const PortCommonControls& c)
{
    std::vector<WriteStep> steps;
    auto number = [](NumberReg reg, int column) { return NumberKey{reg, portOfColumn(column)}; };

    // The three notification entries are stored before the first command;
    // the commands go data port first.
    for (int column = 0; column < portColumnCount; ++column) {
        // The column is captured by value because the function runs after the loop has ended.
        steps.push_back({number(NumberReg::CallerNotification, column),
                         [&c, column] { return numberValue(c.notificationButton(column)); }, WriteAction::StoreOnly});
    }
    for (int port = 0; port < portColumnCount; ++port)
        steps.push_back({NumberKey{NumberReg::CallerNotification, port}, {}, WriteAction::SendOnly});

    for (const AcceptanceFrame frame : {AcceptanceFrame::NoSubaddress, AcceptanceFrame::Global}) {
        for (int column = 0; column < portColumnCount; ++column) {
            steps.push_back({number(registerOf(frame), column), [&c, frame, column] {
                                 const std::optional<bool> ticked = c.acceptanceTicked(frame, column);
                                 return numberValue(ticked ? std::optional(acceptanceValue(*ticked)) : std::nullopt);
                             }});
        }
    }

    // The i-number part; the runner skips it on an adapter below ROM 1.50.
    steps.push_back({NumberKey{NumberReg::INumberService, 0}, [&c] { return numberValue(c.serviceButton()); }});
    for (int column = 0; column < portColumnCount; ++column) {
        steps.push_back({number(NumberReg::INumberIncoming, column), [&c, column] {
                             const std::optional<INumberTicks> ticks = c.incomingNumbers(column);
                             return numberValue(ticks ? std::optional(incomingValue(*ticks)) : std::nullopt);
                         }});
    }
    for (int column = 0; column < portColumnCount; ++column) {
        // Button 0 must not be mistaken for "nothing", hence the test on the optional and not on
        // the number.
        steps.push_back({number(NumberReg::OutgoingINumber, column), [&c, column] {
                             const std::optional<int> button = c.outgoingButton(column);
                             return numberValue(button ? std::optional(outgoingValue(*button)) : std::nullopt);
                         }});
    }
    for (int k = 1; k <= 3; ++k) {
        // Whether a number takes part is settled here, before the first command, while its text is
        // read only when its step runs.
        if (c.numberEnabled(k))
            steps.push_back({TextKey{TextReg::INumberText, k}, [&c, k] { return RegisterValue(c.numberText(k)); }});
    }
    return settings::RunWriteSteps(exchange, settings, steps);
}

} // namespace ravonel::screens

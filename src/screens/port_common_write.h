#pragma once
#include "settings/setting_key.h"
#include <QString>
#include <array>
#include <optional>

namespace ravonel::link {
class AtExchange;
}
namespace ravonel::settings {
class DeviceSettings;
}

// The settings that concern all three ports side by side. The screen's
// control groups stand in columns TEL1, TEL2, data port (control index 0, 1,
// 2), which is not the port index of the settings, where the data port is 0.
namespace ravonel::screens {

inline constexpr int portColumnCount = 3;
// The port index (0 data port, 1 TEL1, 2 TEL2) of a column.
int portOfColumn(int column);

// The two frames of call acceptance check boxes: ticked means the port takes
// such calls, which its register holds as 0.
enum class AcceptanceFrame {
    NoSubaddress, // Check1: $A6, $B6, $N6
    Global,       // Check2: $A5, $B5, $N5
};
settings::NumberReg registerOf(AcceptanceFrame frame);

// The i-numbers 1 to 3 that ring a port, by number.
using INumberTicks = std::array<bool, 3>;

// What the register procedure needs from the screen, asked at the moment of
// each step. "Nothing" means the screen shows no value for the entry, which
// then keeps its value and is sent as it is.
class PortCommonControls {
public:
    virtual ~PortCommonControls() = default;
    // Caller number notification of the column: the selected button's index.
    virtual std::optional<int> notificationButton(int column) const = 0;
    virtual std::optional<bool> acceptanceTicked(AcceptanceFrame frame, int column) const = 0;
    // The i-number service: 0 not used, 1 used.
    virtual std::optional<int> serviceButton() const = 0;
    virtual std::optional<INumberTicks> incomingNumbers(int column) const = 0;
    // The outgoing-number button of the column: button k stands for number k + 1.
    virtual std::optional<int> outgoingButton(int column) const = 0;
    // The telephone number k (1 to 3) and whether its box is enabled; a
    // disabled number is neither stored nor sent.
    virtual bool numberEnabled(int number) const = 0;
    virtual QString numberText(int number) const = 0;
};

// The encodings between entries and controls. A value the controls cannot
// show gives nothing.
int acceptanceValue(bool ticked);
std::optional<bool> acceptanceTickOf(int value);
int incomingValue(const INumberTicks& ticks);
// The ticks of bits 1, 2 and 4; whatever else the value holds is not shown.
INumberTicks incomingTicksOf(int value);
bool incomingShowsWhole(int value);
int outgoingValue(int button);
std::optional<int> outgoingButtonOf(int value);

// Stores the notification entries C1, C2, C0, then sends them data port
// first; then, storing each entry just before its command: $A6, $B6, $N6,
// $A5, $B5, $N5 and, from ROM 1.50, $E0, $A22, $B22, $N22, $A21, $B21,
// $N21 and the enabled i-numbers $E1 to $E3 ($E3 from 1.60). Stops at the
// first command that fails and returns false.
bool WritePortCommonSettings(link::AtExchange& exchange, settings::DeviceSettings& settings,
                             const PortCommonControls& controls);

} // namespace ravonel::screens

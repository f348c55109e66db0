#pragma once
#include "settings/setting_key.h"
#include <QString>
#include <optional>

namespace ravonel::link {
class AtExchange;
}
namespace ravonel::settings {
class DeviceSettings;
}

namespace ravonel::screens {

// The option groups of the TEL port settings screens, in the order their
// registers are written.
enum class TelPortGroup {
    CommunicationClass,
    SelectiveReception,
    ReceiverVolume,
    RingingSignal,
    CallerNumberDisplay,
    CalledNumberDialIn,
    ForwardingPartyNumber,
    CallingSubaddress,
    CalledSubaddress,
    CallWaiting,
    CallRejection, // its entry holds 1 when calls are accepted
};
inline constexpr int telPortGroupCount = static_cast<int>(TelPortGroup::CallRejection) + 1;

// What the register procedure needs from the screen. It asks at the moment
// of each step, so a control the user changes while earlier commands are
// still on the line is taken as it stands then.
class TelPortControls {
public:
    virtual ~TelPortControls() = default;
    // The index of the first selected button of the group in index order;
    // nothing when no button is selected.
    virtual std::optional<int> selectedButton(TelPortGroup group) const = 0;
    virtual QString address() const = 0;
    virtual QString subaddress() const = 0;
};

// The entry value a selected button stands for, and the button an entry
// value selects (nothing for a value the group cannot show).
int valueOfButton(TelPortGroup group, int button);
std::optional<int> buttonOfValue(TelPortGroup group, int value);
int buttonCount(TelPortGroup group);
// The register family a group shows.
settings::NumberReg registerOf(TelPortGroup group);

// Stores each control of the TEL port (1 or 2) in its DeviceSettings entry
// just before sending the command that writes it: the eleven option
// registers, then the own address. A group with no button selected sends its
// entry unchanged. Stops at the first command that fails and returns false;
// the entries after it keep their values.
bool WriteTelPortSettings(link::AtExchange& exchange, settings::DeviceSettings& settings, int port,
                          const TelPortControls& controls);

} // namespace ravonel::screens

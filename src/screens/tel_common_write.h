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

// The option groups of the TEL1/TEL2 common settings screen. In each group
// the index of a button is the value of its register.
enum class TelCommonGroup {
    PowerFailureRinging, // $D2
    PreferredPort,       // $D3
    ThreePartyCalling,   // $D5
    TransferDuringCall,  // $D6
    CallForwarding,      // $D7
};
inline constexpr int telCommonGroupCount = static_cast<int>(TelCommonGroup::CallForwarding) + 1;
inline constexpr int telCommonGroupButtons = 2;
// The forwarding rows 0 to 2, each a source address pair and a destination.
inline constexpr int forwardingRowCount = 3;

// What the register procedure needs from the screen, asked at the moment of
// each step.
class TelCommonControls {
public:
    virtual ~TelCommonControls() = default;
    // The index of the first selected button of the group; nothing when none is.
    virtual std::optional<int> selectedButton(TelCommonGroup group) const = 0;
    // The seconds the speaker-switch timer list shows; nothing when it shows none.
    virtual std::optional<int> speakerSwitchSeconds() const = 0;
    // The position of the announcement entry the list shows; 0 when it shows none.
    virtual int announcementPosition() const = 0;
    virtual QString subscriberNumber() const = 0;
    virtual QString forwardingSourceAddress(int row) const = 0;
    virtual QString forwardingSourceSubaddress(int row) const = 0;
    virtual QString forwardingDestination(int row) const = 0;
};

settings::NumberReg registerOf(TelCommonGroup group);

// Stores each control in its DeviceSettings entry just before the command
// that writes it, in the adapter's order: $D2, $D3, then (from ROM 1.10)
// $D11, $D5, $D6, $D8, $D7, $Z5, $Y0 to $Y2, $Z0 to $Z2. Texts go without
// surrounding blanks. A group without a selected button, or a timer list
// showing no entry, sends its entry unchanged. Stops at the first command
// that fails and returns false; the entries after it keep their values.
bool WriteTelCommonSettings(link::AtExchange& exchange, settings::DeviceSettings& settings,
                            const TelCommonControls& controls);

} // namespace ravonel::screens

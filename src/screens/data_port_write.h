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

// The option groups of the data port settings screen.
enum class DataPortGroup {
    ErSignal,      // &D: buttons 2 and 0, each standing for its value
    ResourceBod,   // $M2: buttons 0 to 3, each standing for its value
    ThroughputBod, // $M3 and $M1: off, on, on with BACP
};

// The drop-down lists of the data port settings screen.
enum class DataPortList {
    LinkAddTime,         // $M4
    LinkAddThreshold,    // $M6
    LinkRemoveTime,      // $M5
    LinkRemoveThreshold, // $M7
};
inline constexpr int dataPortListCount = static_cast<int>(DataPortList::LinkRemoveThreshold) + 1;

settings::NumberReg registerOf(DataPortList list);

// Throughput BOD as its buttons show it: $M3, and $M1 when the button sets it.
struct ThroughputSetting {
    int throughputBod;
    std::optional<int> bacp;
};
inline constexpr int throughputButtonCount = 3;
// What button 0, 1 or 2 stands for.
ThroughputSetting throughputOfButton(int button);
// The button that $M3 and $M1 select; nothing for a pair no button stands for.
std::optional<int> throughputButtonOf(int throughputBod, int bacp);

// What the register procedure needs from the screen, asked at the moment of
// each step.
class DataPortControls {
public:
    virtual ~DataPortControls() = default;
    virtual QString supervisionMinutes() const = 0;
    // The index of the first selected button of the group; nothing when none is.
    virtual std::optional<int> selectedButton(DataPortGroup group) const = 0;
    virtual QString address() const = 0;
    virtual QString subaddress() const = 0;
    // The number the list shows; nothing when it shows none.
    virtual std::optional<int> shownNumber(DataPortList list) const = 0;
};

// The supervision time in minutes the text stands for: 0 to 10, digits only
// ("05" is 5); nothing for any other text.
std::optional<int> supervisionMinutesOf(const QString& text);

// Stores each control in its DeviceSettings entry just before the command
// that writes it, in the adapter's order: $N9, &D, #Z, then (from ROM 1.10)
// $M1, $M3 (both taken from the throughput BOD buttons before $M1 goes out),
// $M2, $M4, $M5, $M6, $M7. A control showing no value sends its entry
// unchanged. Stops at the first command that fails and returns false; the
// entries after it keep their values.
bool WriteDataPortSettings(link::AtExchange& exchange, settings::DeviceSettings& settings,
                           const DataPortControls& controls);

} // namespace ravonel::screens

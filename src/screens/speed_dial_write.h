#pragma once
#include <QString>
#include <optional>

namespace ravonel::link {
class AtExchange;
}
namespace ravonel::settings {
class DeviceSettings;
}

namespace ravonel::screens {

// The rows of a speed dial list, numbered from 0.
int speedDialRowCount();

// What the register procedure needs from a speed dial screen: each row's
// address and subaddress as the boxes show them at the moment of asking, so
// a row the user edits while earlier rows are still on the line goes out as
// it stands when its turn comes.
class SpeedDialControls {
public:
    virtual ~SpeedDialControls() = default;
    virtual QString address(int row) const = 0;
    virtual QString subaddress(int row) const = 0;
};

// The first row that has a subaddress but no address; the adapter cannot
// dial a subaddress alone. Nothing when every row is sound.
std::optional<int> firstRowWithoutAddress(const SpeedDialControls& controls);

// Stores each row of the port's (1 or 2) speed dial list in DeviceSettings
// exactly as the screen shows it, just before sending the command that
// writes it, rows 00 to 19 in order. Stops at the first command that fails
// and returns false; the rows after it are neither stored nor sent.
bool WriteSpeedDials(link::AtExchange& exchange, settings::DeviceSettings& settings, int port,
                     const SpeedDialControls& controls);

} // namespace ravonel::screens

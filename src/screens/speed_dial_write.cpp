/*
 * Checks the speed dial rows and turns them into write steps for one port, reading the entries
 * through SpeedDialControls so that no widget is needed here.
 */
#include "screens/speed_dial_write.h"
#include "settings/register_writer.h"

namespace ravonel::screens {

using settings::AddressKey;
using settings::AddressReg;
using settings::RegisterValue;

int speedDialRowCount()
{
    const settings::IndexRange rows = settings::rowsOf(AddressReg::SpeedDial);
    // Both ends belong to the range, so rows 0 to 19 count as 20.
    return rows.last - rows.first + 1;
}

std::optional<int> firstRowWithoutAddress(const SpeedDialControls& controls)
{
    for (int row = 0; row < speedDialRowCount(); ++row) {
        if (controls.address(row).isEmpty() && !controls.subaddress(row).isEmpty())
            return row;
    }
    return std::nullopt;
}

bool WriteSpeedDials(link::AtExchange& exchange, settings::DeviceSettings& settings, int port,
                     const SpeedDialControls& controls)
{
    std::vector<settings::WriteStep> steps;
    for (int row = 0; row < speedDialRowCount(); ++row) {
        // The row is captured by value because the loop is over when the step runs; controls is
        // captured by reference and must outlive RunWriteSteps.
        steps.push_back({AddressKey{AddressReg::SpeedDial, port, row}, [&controls, row]() -> std::optional<RegisterValue> {
                             return settings::AddressPair{controls.address(row), controls.subaddress(row)};
                         }});
    }
    return settings::RunWriteSteps(exchange, settings, steps);
}

} // namespace ravonel::screens

/*
 * Turns a ROM gate into a comparison with a single-precision threshold; the overload for settings
 * takes the version from the record.
 */
#include "settings/rom_gate.h"
#include "settings/device_settings.h"

namespace ravonel::settings {

bool romAtLeast(float romVersion, RomGate gate)
{
    switch (gate) {
    case RomGate::Always:
        return true;
    case RomGate::V110:
        return romVersion >= 1.1f;
    case RomGate::V150:
        return romVersion >= 1.5f;
    case RomGate::V160:
        return romVersion >= 1.6f;
    }
    // Reached only by a value outside the enumerators, which counts as not met.
    return false;
}

bool romAtLeast(const DeviceSettings& settings, RomGate gate)
{
    return romAtLeast(settings.romVersion, gate);
}

} // namespace ravonel::settings

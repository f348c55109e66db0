#pragma once

namespace ravonel::settings {

class DeviceSettings;

// The ROM versions from which registers and features exist. Every screen and
// the reading of the settings ask romAtLeast(); nothing else compares
// romVersion with a threshold.
enum class RomGate { Always, V110, V150, V160 };

// romVersion >= the threshold as a single-precision value, so an adapter
// reporting exactly 1.10, 1.50 or 1.60 qualifies.
bool romAtLeast(float romVersion, RomGate gate);
bool romAtLeast(const DeviceSettings& settings, RomGate gate);

} // namespace ravonel::settings

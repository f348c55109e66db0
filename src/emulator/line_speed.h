#pragma once

namespace ravonel::emulator {

// The line speed in bits per second set on the terminal behind fd (either
// side of a pseudo-terminal gives the slave's setting); 0 when it cannot be
// read or is not a standard speed.
int lineSpeed(int fd);

} // namespace ravonel::emulator

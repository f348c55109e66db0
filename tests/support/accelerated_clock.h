#pragma once
#include "link/accelerated_clock.h"

namespace ravonel::test {

// The clock that runs faster than real time, for tests against a real peer.
using AcceleratedClock = link::AcceleratedClock;

} // namespace ravonel::test

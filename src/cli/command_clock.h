#pragma once
#include "link/clock.h"
#include <memory>

namespace ravonel::cli {

// The clock ravonelctl's link runs on: the system clock. A build with tests
// (never the package) also reads RAVONEL_TEST_CLOCK_FACTOR, a number from 1
// to 100, and runs that many times faster than real time, so that the suite
// need not wait out the adapter's pauses and silences; any other value is
// ignored.
std::unique_ptr<link::Clock> makeCommandClock();

} // namespace ravonel::cli

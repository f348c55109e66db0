#pragma once
#include <functional>

// Hooks through which a long operation tells how far it has come. The core
// only calls them; whoever sets them decides whether and how to show it.
namespace ravonel::link {

// One identification try of a probe, told before it is made.
struct ProbeAttempt {
    int baud = 0;
    int attempt = 0;  // from 1
    int attempts = 0; // tries at this speed
};
using ProbeProgress = std::function<void(const ProbeAttempt&)>;

// done of total steps finished (queries of a read, commands of a write).
using StepProgress = std::function<void(int done, int total)>;

} // namespace ravonel::link

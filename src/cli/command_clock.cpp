/*
 * Builds the link's clock: the system clock or, with RAVONEL_TEST_CLOCK defined and a factor in
 * range, an accelerated one starting at the current monotonic time.
 */
#include "cli/command_clock.h"
#include "link/accelerated_clock.h"
#include <QByteArray>

namespace ravonel::cli {

std::unique_ptr<link::Clock> makeCommandClock()
{
#ifdef RAVONEL_TEST_CLOCK
    bool ok = false;
    const double factor = qgetenv("RAVONEL_TEST_CLOCK_FACTOR").toDouble(&ok);
    if (ok && factor >= 1.0 && factor <= 100.0)
        return std::make_unique<link::AcceleratedClock>(factor, link::SystemClock().monotonicSeconds());
#endif
    return std::make_unique<link::SystemClock>();
}

} // namespace ravonel::cli

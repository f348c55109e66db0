/*
 * Scales real time by a factor: elapsed time is multiplied by it, waits are divided by it.
 */
#include "link/accelerated_clock.h"
#include <QThread>
#include <algorithm>
#include <cmath>

namespace ravonel::link {

AcceleratedClock::AcceleratedClock(double factor, double start) : factor_(factor), start_(start)
{
    timer_.start();
}

double AcceleratedClock::monotonicSeconds()
{
    return start_ + timer_.nsecsElapsed() / 1e9 * factor_;
}

void AcceleratedClock::sleepMs(int ms)
{
    QThread::usleep(static_cast<unsigned long>(ms * 1000.0 / factor_));
}

int AcceleratedClock::toRealMilliseconds(int clockMs)
{
    // At factor 20, 2000 ms become 100 and 10 ms become 1; rounding up keeps a wait from ending
    // early.
    return std::max(1, static_cast<int>(std::ceil(clockMs / factor_)));
}

} // namespace ravonel::link

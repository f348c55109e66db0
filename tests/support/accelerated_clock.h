#pragma once
#include "link/clock.h"
#include <QElapsedTimer>
#include <QThread>
#include <cmath>

namespace ravonel::test {

// A clock that runs `factor` times faster than real time, for tests that talk
// to a real peer (the emulated adapter on a pseudo-terminal) but must not
// wait out the protocol's silences in real seconds.
class AcceleratedClock final : public link::Clock {
public:
    explicit AcceleratedClock(double factor = 20.0, double start = 12 * 3600.0) : factor_(factor), start_(start)
    {
        timer_.start();
    }
    double secondsSinceMidnight() override
    {
        return std::fmod(start_ + timer_.nsecsElapsed() / 1e9 * factor_, 86400.0);
    }
    void sleepMs(int ms) override { QThread::usleep(static_cast<unsigned long>(ms * 1000.0 / factor_)); }
    int toRealMilliseconds(int clockMs) override { return std::max(1, static_cast<int>(std::ceil(clockMs / factor_))); }

private:
    double factor_;
    double start_;
    QElapsedTimer timer_;
};

} // namespace ravonel::test

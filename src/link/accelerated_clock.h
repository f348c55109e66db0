#pragma once
#include "link/clock.h"
#include <QElapsedTimer>

namespace ravonel::link {

// A clock that runs `factor` times faster than real time from `start`
// (seconds): pauses, silences and time-outs all shrink alike.
// For tests that talk to a real peer (the emulated adapter on a
// pseudo-terminal) but must not wait out the protocol's silences.
class AcceleratedClock final : public Clock {
public:
    explicit AcceleratedClock(double factor = 20.0, double start = 12 * 3600.0);
    double monotonicSeconds() override;
    void sleepMs(int ms) override;
    int toRealMilliseconds(int clockMs) override;

private:
    double factor_;
    double start_;
    QElapsedTimer timer_;
};

} // namespace ravonel::link

#pragma once
#include "link/clock.h"
#include <QStringList>
#include <functional>

namespace ravonel::test {

// A clock that moves only when the code under test sleeps or a fake device
// waits, so that long time-outs cost no real time.
class VirtualClock final : public link::Clock {
public:
    explicit VirtualClock(double start = 12 * 3600.0) : now(start) {}
    double monotonicSeconds() override { return now; }
    void sleepMs(int ms) override
    {
        ++sleeps;
        advance(ms / 1000.0);
    }
    void advance(double seconds)
    {
        now += seconds;
        elapsed += seconds;
    }

    double now;
    double elapsed = 0; // total virtual time that has passed
    int sleeps = 0;
};

// Counts the times the user interface was given its pending events, and
// writes a mark into an event list when one is given.
class CountingPump final : public link::EventPump {
public:
    void processPendingEvents() override
    {
        ++count;
        if (events)
            events->append(QStringLiteral("pump"));
        if (onPump)
            onPump();
    }
    void keepWindowsAlive() override
    {
        ++keepAlives;
        if (onKeepAlive)
            onKeepAlive();
    }
    int count = 0;
    int keepAlives = 0;
    QStringList* events = nullptr;
    std::function<void()> onPump;
    std::function<void()> onKeepAlive;
};

} // namespace ravonel::test

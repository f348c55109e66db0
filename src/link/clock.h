#pragma once

namespace ravonel::link {

// The program's intervals and pauses. Tests substitute a virtual clock so
// that a long silent wait costs no real time.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic clock (CLOCK_MONOTONIC), with the fraction:
    // only differences mean anything, and no step of the time of day
    // (a correction, a change of daylight-saving time) moves it.
    virtual double monotonicSeconds() = 0;
    virtual void sleepMs(int ms) = 0;
    // How long a kernel wait must really last to cover clockMs on this
    // clock. Only a clock that runs faster than real time changes it.
    virtual int toRealMilliseconds(int clockMs) { return clockMs; }
};

class SystemClock final : public Clock {
public:
    double monotonicSeconds() override;
    void sleepMs(int ms) override;
};

// "Let the user interface process its pending events."
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processPendingEvents() = 0;
    // Lets windows repaint and answer the window manager during a long wait,
    // without taking user input.
    virtual void keepWindowsAlive() {}
};

// Runs QCoreApplication::processEvents when an application object exists.
class QtEventPump final : public EventPump {
public:
    void processPendingEvents() override;
    void keepWindowsAlive() override;
};

class NoEventPump final : public EventPump {
public:
    void processPendingEvents() override {}
};

} // namespace ravonel::link

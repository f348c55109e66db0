#pragma once
#include "emulator/adapter_model.h"
#include "emulator/config.h"
#include "emulator/trace.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace ravonel::emulator {

// What the serving thread and the adapter's users share. Every member is
// guarded by mutex; changed is notified whenever the trace grows or the
// thread stops.
struct AdapterCore {
    using Clock = std::chrono::steady_clock;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;

    Config config;
    AdapterState state;
    TraceRecorder trace;
    QByteArray lastImage;
    int commandsHandled = 0;
    qint64 bytesReceived = 0; // every byte read from the program
    bool serving = false;
    Clock::time_point started = Clock::now();

    // Appends to the trace; the caller holds the mutex.
    void recordLocked(TraceEntry::Kind kind, QByteArray data, qint64 number = 0);
    // Takes the mutex and appends to the trace.
    void record(TraceEntry::Kind kind, QByteArray data, qint64 number = 0);
};

} // namespace ravonel::emulator

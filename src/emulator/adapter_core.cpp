/*
 * Stamps trace entries with the microseconds since started, on a clock that never runs backwards,
 * and wakes all waiting threads.
 */
#include "emulator/adapter_core.h"

namespace ravonel::emulator {

void AdapterCore::recordLocked(TraceEntry::Kind kind, QByteArray data, qint64 number)
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
    trace.append(TraceEntry{micros, kind, std::move(data), number});
    changed.notify_all();
}

void AdapterCore::record(TraceEntry::Kind kind, QByteArray data, qint64 number)
{
    // The mutex is not recursive: a caller already holding it must use recordLocked().
    std::lock_guard lock(mutex);
    recordLocked(kind, std::move(data), number);
}

} // namespace ravonel::emulator

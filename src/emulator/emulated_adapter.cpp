/*
 * Runs the emulated adapter on its own thread and gives other threads a locked view of it. start()
 * lets prepare() load the files and open the pseudo-terminal and the wake-up pipe, then hands them
 * with core_ to a ServingLoop. From then on the configuration, state, trace and counters in core_
 * are shared under core_.mutex, and the getters return copies. The wait functions sleep on
 * core_.changed until their condition holds or time runs out.
 */
#include "emulator/emulated_adapter.h"

#include "emulator/fault_injection.h"
#include "emulator/serving_loop.h"
#include "emulator/state_file.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace ravonel::emulator {

EmulatedAdapter::EmulatedAdapter(Config config)
{
    core_.config = std::move(config);
}

// The thread must be joined before thread_ is destroyed: destroying a joinable std::thread
// terminates the program.
EmulatedAdapter::~EmulatedAdapter()
{
    stop();
}

// Everything start() does before the thread runs; no other thread touches
// the core yet.
bool EmulatedAdapter::prepare()
{
    Config& config = core_.config;
    AdapterState& state = core_.state;
    if (!config.logFile.isEmpty()) {
        QFile log(config.logFile);
        if (!log.open(QIODevice::ReadOnly)) {
            error_ = QStringLiteral("log file %1: %2").arg(config.logFile, log.errorString());
            return false;
        }
        config.log = log.readAll();
    }
    if (!config.stateFile.isEmpty()) {
        const StateFileRead read = readStateFile(config.stateFile);
        // Only an invalid file stops the start, since the file need not exist before the first
        // "AT$S".
        if (read.status == StateFileRead::Status::Invalid) {
            error_ = QStringLiteral("state file %1: %2").arg(config.stateFile, read.error);
            return false;
        }
        const QList<QByteArray> refused = state.registers.assign(read.state.registers);
        if (!refused.isEmpty()) {
            error_ = QStringLiteral("state file %1: invalid register %2")
                         .arg(config.stateFile, QString::fromLatin1(refused.first()));
            return false;
        }
        // Taken before config.registerValues are applied, so those overrides reach the working
        // registers but not the stored ones until "AT$S".
        state.stored = read.state;
        if (read.state.romText)
            config.romText = *read.state.romText;
        state.firmwareIncomplete = read.state.firmwareIncomplete;
    }
    // Either source can set the flag; a false in the configuration does not clear a true from the
    // state file.
    state.firmwareIncomplete = state.firmwareIncomplete || config.firmwareIncomplete;
    const QList<QByteArray> refused = state.registers.assign(config.registerValues);
    if (!refused.isEmpty()) {
        error_ = QStringLiteral("invalid register value for %1").arg(QString::fromLatin1(refused.first()));
        return false;
    }
    if (!core_.trace.openFile(config.traceFile)) {
        error_ = QStringLiteral("trace file %1 cannot be written").arg(config.traceFile);
        return false;
    }
    if (!pty_.open(&error_))
        return false;
    // Non-blocking, so the write in stop() cannot hang.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error_ = QStringLiteral("cannot create the wake-up pipe");
        pty_.close();
        return false;
    }
    return true;
}

bool EmulatedAdapter::start()
{
    if (started_) {
        error_ = QStringLiteral("the adapter has already been started");
        return false;
    }
    // Set before prepare(), so a failed start also uses up the object; prepare() may already have
    // changed the registers and configuration.
    started_ = true;
    if (!prepare())
        return false;
    {
        // serving is set before the thread exists, so a waitForCommands() right after start() does
        // not take the adapter for stopped.
        std::lock_guard lock(core_.mutex);
        core_.started = AdapterCore::Clock::now();
        core_.serving = true;
    }
    thread_ = std::thread([this] { ServingLoop(core_, pty_, wake_[0]).run(); });
    return true;
}

void EmulatedAdapter::stop()
{
    // The byte makes wake_[0] readable, which tells the loop to end. The descriptors are closed
    // only after the join, so the thread cannot use a closed one. Setting them to -1 keeps a
    // second stop() from closing them again.
    if (thread_.joinable()) {
        const char wake = 'x';
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &wake, 1);
        thread_.join();
    }
    pty_.close();
    for (int& fd : wake_) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool EmulatedAdapter::isServing() const
{
    std::lock_guard lock(core_.mutex);
    return core_.serving;
}

QString EmulatedAdapter::errorString() const
{
    return error_;
}

QString EmulatedAdapter::slavePath() const
{
    return pty_.slavePath();
}

Config EmulatedAdapter::config() const
{
    std::lock_guard lock(core_.mutex);
    return core_.config;
}

// change runs with the mutex held: keep it short, and call no member of this adapter from it that
// locks the mutex again.
void EmulatedAdapter::updateConfig(const std::function<void(Config&)>& change)
{
    std::lock_guard lock(core_.mutex);
    change(core_.config);
}

std::optional<QByteArray> EmulatedAdapter::registerValue(QByteArrayView key) const
{
    std::lock_guard lock(core_.mutex);
    return core_.state.registers.value(key);
}

QByteArray EmulatedAdapter::takeLineInProcess(const QByteArray& line)
{
    std::lock_guard lock(core_.mutex);
    core_.recordLocked(TraceEntry::Kind::Command, line);
    // The echo is fixed before the command runs, but the code mode is read after it, so "AT&F" is
    // echoed under the old setting and concluded in the new mode. With the defaults, "AT" gives
    // "AT" CR, then CR LF "OK" CR LF.
    const QByteArray echo = core_.config.echo ? line + '\r' : QByteArray();
    const Reply reply = answerLine(line, core_.commandsHandled + 1, core_.config, core_.state);
    const QByteArray sent = echo + replyBytes(reply, core_.config.codes);
    core_.recordLocked(TraceEntry::Kind::Sent, sent);
    ++core_.commandsHandled;
    core_.changed.notify_all();
    return sent;
}

bool EmulatedAdapter::firmwareIncomplete() const
{
    std::lock_guard lock(core_.mutex);
    return core_.state.firmwareIncomplete;
}

QByteArray EmulatedAdapter::lastImage() const
{
    std::lock_guard lock(core_.mutex);
    return core_.lastImage;
}

QList<TraceEntry> EmulatedAdapter::trace() const
{
    std::lock_guard lock(core_.mutex);
    return core_.trace.entries();
}

QList<QByteArray> EmulatedAdapter::commandLines() const
{
    std::lock_guard lock(core_.mutex);
    QList<QByteArray> lines;
    for (const TraceEntry& entry : core_.trace.entries()) {
        if (entry.kind == TraceEntry::Kind::Command)
            lines.append(entry.data);
    }
    return lines;
}

QByteArray EmulatedAdapter::sentBytes(qsizetype fromEntry) const
{
    std::lock_guard lock(core_.mutex);
    QByteArray bytes;
    const QList<TraceEntry>& entries = core_.trace.entries();
    // The index counts entries of every kind: with Command, Sent, Command, Sent, a start of 2
    // gives only the last reply. A negative start means 0, and one past the end gives nothing.
    for (qsizetype i = std::max<qsizetype>(fromEntry, 0); i < entries.size(); ++i) {
        if (entries[i].kind == TraceEntry::Kind::Sent)
            bytes += entries[i].data;
    }
    return bytes;
}

qint64 EmulatedAdapter::bytesReceived() const
{
    std::lock_guard lock(core_.mutex);
    return core_.bytesReceived;
}

int EmulatedAdapter::commandsHandled() const
{
    std::lock_guard lock(core_.mutex);
    return core_.commandsHandled;
}

bool EmulatedAdapter::waitForCommands(int count, int timeoutMs) const
{
    std::unique_lock lock(core_.mutex);
    core_.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return core_.commandsHandled >= count || !core_.serving; });
    // The count is checked again because the wait also ends when serving stops.
    return core_.commandsHandled >= count;
}

// The condition runs under the mutex, possibly many times. Unlike waitForCommands(), this does not
// return early when serving stops.
bool EmulatedAdapter::waitForTrace(const std::function<bool(const QList<TraceEntry>&)>& condition,
                                   int timeoutMs) const
{
    std::unique_lock lock(core_.mutex);
    return core_.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return condition(core_.trace.entries()); });
}

} // namespace ravonel::emulator

#pragma once
#include "emulator/adapter_core.h"
#include "emulator/config.h"
#include "emulator/pty_endpoint.h"
#include "emulator/trace.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <thread>

namespace ravonel::emulator {

// The adapter on the master side of a pseudo-terminal, served on its own
// thread. The program opens slavePath() as its serial port.
//
//     EmulatedAdapter adapter(config);
//     if (!adapter.start()) ... adapter.errorString() ...
//     open adapter.slavePath(), talk, then adapter.waitForCommands(n, 2000)
//     and look at adapter.trace().
//
// Every member may be called from any thread.
class EmulatedAdapter {
public:
    explicit EmulatedAdapter(Config config = {});
    ~EmulatedAdapter();
    EmulatedAdapter(const EmulatedAdapter&) = delete;
    EmulatedAdapter& operator=(const EmulatedAdapter&) = delete;

    // Loads the log file and the state file, opens the trace file and the
    // pseudo-terminal and starts serving. False (see errorString) when any of
    // these fails. An adapter is started once.
    bool start();
    // Stops serving and closes the pseudo-terminal. Called by the destructor.
    void stop();
    // True from start() until stop() or a hang-up.
    bool isServing() const;
    QString errorString() const;
    QString slavePath() const;

    // The live configuration, and a change to it that takes effect from the
    // next byte the adapter handles.
    Config config() const;
    void updateConfig(const std::function<void(Config&)>& change);

    // A register's value as a query answers it; nothing for an unknown key.
    std::optional<QByteArray> registerValue(QByteArrayView key) const;
    // A command line (without its CR) handed over in process rather than
    // down the line: recorded, carried out and answered as the serving
    // thread would, faults included; gives the bytes the adapter sends back
    // (echo, reply, final code). Neither a hang-up nor a download is played.
    QByteArray takeLineInProcess(const QByteArray& line);
    // True from the first image byte of a download until a download succeeds.
    bool firmwareIncomplete() const;
    // The image of the last firmware download that ended.
    QByteArray lastImage() const;

    QList<TraceEntry> trace() const;
    // The command lines received, in order.
    QList<QByteArray> commandLines() const;
    // Every byte sent, from the trace entry with this index on.
    QByteArray sentBytes(qsizetype fromEntry = 0) const;
    // How many command lines have been received and answered.
    int commandsHandled() const;
    // How many bytes the adapter has read from the program, image included.
    qint64 bytesReceived() const;

    // Waits until count command lines have been received and answered (a
    // hang-up on a line counts as its answer). False on time-out, or when
    // the adapter stopped serving short of count.
    bool waitForCommands(int count, int timeoutMs) const;
    // Waits until the condition holds for the trace; false on time-out.
    bool waitForTrace(const std::function<bool(const QList<TraceEntry>&)>& condition, int timeoutMs) const;

private:
    bool prepare();

    AdapterCore core_;
    PtyEndpoint pty_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    bool started_ = false;
    QString error_;
};

} // namespace ravonel::emulator

#pragma once
#include "emulator/adapter_core.h"
#include "emulator/download_session.h"
#include "emulator/line_assembler.h"
#include "emulator/pty_endpoint.h"

#include <QByteArrayView>
#include <optional>

namespace ravonel::emulator {

// The adapter's side of the line, run on its own thread: reads what the
// program sends, echoes it, answers each command line, takes firmware images
// and notes line speed changes. Returns from run() when wakeFd becomes
// readable or the adapter hangs up.
class ServingLoop {
public:
    ServingLoop(AdapterCore& core, PtyEndpoint& pty, int wakeFd);
    void run();

private:
    using Clock = AdapterCore::Clock;

    int checkSpeed();
    bool handleInput(QByteArrayView bytes, int speed);
    bool handleLine(const QByteArray& line, int speed);
    void takeImage(QByteArrayView bytes);
    void endDownloadIfDue();
    bool send(QByteArrayView bytes);
    bool sendPaced(QByteArrayView bytes);
    bool sleepUntil(Clock::time_point when);
    bool pacedReading() const;
    size_t pacedReadSize();
    // 10 bit times at the line speed set on the port.
    std::chrono::nanoseconds byteTime() const;

    AdapterCore& core_;
    PtyEndpoint& pty_;
    int wakeFd_;
    LineAssembler line_;
    std::optional<DownloadSession> download_;
    int speed_ = -1;
    // With paced reading: when the bytes read so far have all come down the line.
    Clock::time_point lineFree_{};
};

} // namespace ravonel::emulator

#pragma once
#include "accelerated_clock.h"
#include "emulator/emulated_adapter.h"
#include "link/qt_serial_device.h"
#include "recording_messages.h"
#include "shell/app_context.h"
#include <memory>

namespace ravonel::test {

// The program's shared state talking to an emulated adapter over a real
// pseudo-terminal, on a clock that runs 10 times faster than real time (at 20 a loaded
// machine could miss the shortened silence limit during start-up), with
// message boxes and help recorded. COM1 leads to the adapter.
class EmulatedApp {
public:
    explicit EmulatedApp(emulator::Config config = {}, double clockFactor = 10.0);

    bool started() const { return adapter.isServing(); }
    // Opens COM1, identifies the adapter, sets the connected time-outs and
    // reads every register, as a normal start-up does; true when all went well.
    bool connectAndRead();
    // The same exchanges, but answered in process from the adapter's present
    // state on a virtual clock (the identification's seconds of silence and
    // a hundred queries in milliseconds); then COM1 is opened with the
    // framing they found. For the tests of what a window does with the copy.
    bool connectWithCopyFromState();
    // The command lines the adapter received since the last call.
    QList<QByteArray> takeCommands();

    emulator::EmulatedAdapter adapter;
    link::QtSerialDevice device;
    AcceleratedClock clock;
    link::QtEventPump pump;
    RecordingMessageBoxes messages;
    RecordingHelp help;
    std::unique_ptr<shell::AppContext> context;

private:
    qsizetype seenCommands_ = 0;
};

} // namespace ravonel::test

#pragma once
#include "accelerated_clock.h"
#include "emulator/emulated_adapter.h"
#include "link/qt_serial_device.h"
#include "recording_messages.h"
#include "scripted_port.h"
#include "shell/app_context.h"
#include "virtual_clock.h"
#include <memory>

namespace ravonel::test {

// How the program reaches the emulated adapter: over a real pseudo-terminal
// (the serving thread, a clock 10 times faster than real time: at 20 a
// loaded machine could miss the shortened silence limit during start-up), or
// in process, each command line handed to the adapter as it is written, on a
// virtual clock (no thread, no real time: a hundred queries in milliseconds).
enum class AdapterLine { PseudoTerminal, InProcess };

// The program's shared state talking to an emulated adapter, with message
// boxes and help recorded. COM1 leads to the adapter.
class EmulatedApp {
public:
    explicit EmulatedApp(emulator::Config config = {}, AdapterLine line = AdapterLine::PseudoTerminal,
                         double clockFactor = 10.0);

    bool started() const { return adapter.isServing(); }
    // Opens COM1, identifies the adapter, sets the connected time-outs and
    // reads every register, as a normal start-up does; true when all went well.
    bool connectAndRead();
    // The command lines the adapter received since the last call.
    QList<QByteArray> takeCommands();

    emulator::EmulatedAdapter adapter;
    link::QtSerialDevice device;
    AcceleratedClock clock;
    // The in-process line: the port that hands each line to the adapter.
    VirtualClock virtualClock;
    ScriptedPort inProcessPort{virtualClock};
    link::QtEventPump pump;
    RecordingMessageBoxes messages;
    RecordingHelp help;
    std::unique_ptr<shell::AppContext> context;

private:
    qsizetype seenCommands_ = 0;
};

} // namespace ravonel::test

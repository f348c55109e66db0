#pragma once
#include "cli/cli_options.h"
#include "link/connection.h"
#include "link/qt_serial_device.h"
#include "link/trace_file.h"

namespace ravonel::cli {

// The device link as the command-line tool uses it: the real port, the
// system clock, no user interface to serve.
struct LinkStack {
    explicit LinkStack(const CliOptions& options);
    // Closes the port, so that the trace records it.
    ~LinkStack();

    // Takes the port as --port, "COMPORT.DAT" or 1 give it, probes it and
    // names an unusable device on standard error. Writes no "COMPORT.DAT".
    link::ProbeOutcome probe();
    // probe(), then what every command that changes the adapter needs: an
    // adapter that answered normally and the connected write time-out.
    // False with the reason on standard error.
    bool openSession();

    const CliOptions& options;
    link::TraceFile trace;
    link::QtSerialDevice device;
    link::SystemClock clock;
    link::NoEventPump pump;
    link::SerialLink serial;
    link::AtExchange exchange;
    link::Connection connection;
};

} // namespace ravonel::cli

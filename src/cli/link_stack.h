#pragma once
#include "cli/cli_options.h"
#include "link/connection.h"
#include "link/qt_serial_device.h"

namespace ravonel::cli {

// The device link as the command-line tool uses it: the real port, the
// system clock, no user interface to serve.
struct LinkStack {
    explicit LinkStack(const CliOptions& options);

    // Takes the port as --port, "COMPORT.DAT" or 1 give it, probes it and
    // names an unusable device on standard error. Writes no "COMPORT.DAT".
    link::ProbeOutcome probe();

    const CliOptions& options;
    link::QtSerialDevice device;
    link::SystemClock clock;
    link::NoEventPump pump;
    link::SerialLink serial;
    link::AtExchange exchange;
    link::Connection connection;
};

} // namespace ravonel::cli

#pragma once
#include "cli/cli_options.h"
#include "cli/command_clock.h"
#include "cli/progress_line.h"
#include "link/adapter_session.h"
#include "link/qt_serial_device.h"
#include "settings/session.h"

namespace ravonel::cli {

// The adapter's session as the command-line tool uses it: the real port,
// the system clock (command_clock.h), no user interface to serve.
struct LinkStack {
    explicit LinkStack(const CliOptions& options);
    // Closes the port, so that the trace records it.
    ~LinkStack();

    // Hands the link the trace main opened, if any, and takes the port as
    // --port, "COMPORT.DAT" or 1 give it. Writes no "COMPORT.DAT".
    void choosePort();
    // Names on standard error why the port could not be used.
    void reportUnusable();
    // After "no adapter answered": the speeds the port could not make and
    // what the modem lines tell, one line each on standard error.
    void reportNoAnswerFindings();
    // After a command that did not get out: what the modem lines tell.
    void reportLineFindings();
    // Chooses the port, probes it (its tries shown on the progress line) and
    // names an unusable device.
    link::ProbeOutcome probe();
    // Opens the session (settings::openSession, its tries on the progress
    // line): an adapter that answered normally and the connected write
    // time-out. False with the reason on standard error.
    bool openSession();
    // Names on standard error why the session could not be opened or read,
    // in the same words for every command; failure for ReadFailed.
    void reportOpenFailure(settings::SessionOutcome outcome, const settings::ReadFailure& failure = {});

    const CliOptions& options;
    ProgressLine progress{standardErrorIsTerminal()};
    link::QtSerialDevice device;
    std::unique_ptr<link::Clock> clock = makeCommandClock();
    link::NoEventPump pump;
    link::AdapterSession session;
    link::SerialLink& serial = session.serial;
    link::AtExchange& exchange = session.exchange;
    link::Connection& connection = session.connection;
};

} // namespace ravonel::cli

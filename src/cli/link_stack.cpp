/*
 * Ties a command line's options to one adapter session and words what went wrong for the user.
 * probe and openSession both choose the port, let the session try the adapter, clear the progress
 * line and only then report. Reports go through sayError, so they also reach the --json document.
 */
#include "cli/link_stack.h"
#include "link/line_findings.h"
#include "cli/json_output.h"
#include "cli/read_messages.h"
#include "link/printable_text.h"

namespace ravonel::cli {

// Members are built in the order the header declares them: device, clock and pump must stay above
// session, which receives them here, and the references into session below it. options is only
// referred to, so the caller's CliOptions must outlive the stack.
LinkStack::LinkStack(const CliOptions& opts)
    : options(opts), session(device, *clock, pump, opts.portMap)
{
    connection.probeProgress = progress.probeHook();
}

LinkStack::~LinkStack()
{
    serial.closePort();
}

void LinkStack::choosePort()
{
    serial.setTraceSink(options.traceSink);
    // Zero or less counts as no port given on the command line.
    if (options.port > 0)
        session.choosePort(options.port);
    else
        session.loadPortChoice();
}

void LinkStack::reportUnusable()
{
    // The error from opening goes first; None there means the open reported no failure, so the
    // device's last error gives the reason.
    const link::PortError reason =
        serial.lastOpenError() != link::PortError::None ? serial.lastOpenError() : device.lastError();
    QString text = link::describePortError(reason, serial.lastPath());
    // Only these two reasons concern a lock file, so only they are followed by what is known of
    // the lock.
    if (reason == link::PortError::Busy || reason == link::PortError::StaleLock) {
        if (const QString lock = link::describePortLock(serial.lastOpenLock()); !lock.isEmpty())
            text += QStringLiteral(": ") + lock;
    }
    sayError(QStringLiteral("COM%1: %2").arg(session.port()).arg(text));
}

namespace {
void reportFindings(int port, const QStringList& findings)
{
    for (const QString& finding : findings)
        sayError(QStringLiteral("COM%1: %2").arg(port).arg(finding));
}
} // namespace

void LinkStack::reportNoAnswerFindings()
{
    reportFindings(session.port(), link::describeRefusedSpeeds(serial) + link::describeNotedLines(serial));
}

void LinkStack::reportLineFindings()
{
    reportFindings(session.port(), link::describeNotedLines(serial));
}

link::ProbeOutcome LinkStack::probe()
{
    choosePort();
    const link::ProbeOutcome outcome = session.openWithProbe();
    // Cleared before any report, because the progress line and the messages share standard error.
    progress.clear();
    if (outcome == link::ProbeOutcome::Unusable)
        reportUnusable();
    return outcome;
}

bool LinkStack::openSession()
{
    choosePort();
    const settings::SessionOutcome outcome = settings::openSession(session);
    progress.clear();
    if (outcome == settings::SessionOutcome::Ready)
        return true;
    reportOpenFailure(outcome);
    return false;
}

void LinkStack::reportOpenFailure(settings::SessionOutcome outcome, const settings::ReadFailure& failure)
{
    const QString where = QStringLiteral("COM%1 (%2)").arg(session.port()).arg(link::printable(serial.lastPath()));
    switch (outcome) {
    case settings::SessionOutcome::Ready:
        return;
    case settings::SessionOutcome::PortUnusable:
        reportUnusable();
        return;
    case settings::SessionOutcome::NoAnswer:
        // This message comes before the findings because the first error said becomes the
        // document's "error"; later ones only join "messages".
        sayError(noAnswerMessage(session.port(), link::printable(serial.lastPath()), device.lastError()));
        reportNoAnswerFindings();
        return;
    case settings::SessionOutcome::UpdateUnfinished:
        sayError(QStringLiteral("the adapter on %1 reports an unfinished firmware update; finish the update first")
                     .arg(where));
        return;
    case settings::SessionOutcome::TimeoutsRefused:
        sayError(QStringLiteral("%1 refused the write time-out").arg(where));
        return;
    case settings::SessionOutcome::ReadFailed:
        sayError(readFailureMessage(failure));
        reportLineFindings();
        return;
    }
}

} // namespace ravonel::cli

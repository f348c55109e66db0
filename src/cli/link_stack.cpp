#include "cli/link_stack.h"
#include "link/line_findings.h"
#include "settings/session.h"
#include "cli/json_output.h"

namespace ravonel::cli {

LinkStack::LinkStack(const CliOptions& opts)
    : options(opts), link(device, *clock, pump, opts.portMap)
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
    if (options.port > 0)
        connection.comPortNumber = options.port;
    else
        connection.loadPortChoice();
}

void LinkStack::reportUnusable()
{
    const link::PortError reason =
        serial.lastOpenError() != link::PortError::None ? serial.lastOpenError() : device.lastError();
    QString text = link::describePortError(reason, serial.lastPath());
    if (reason == link::PortError::Busy || reason == link::PortError::StaleLock) {
        if (const QString lock = link::describePortLock(serial.lastOpenLock()); !lock.isEmpty())
            text += QStringLiteral(": ") + lock;
    }
    sayError(QStringLiteral("COM%1: %2").arg(connection.comPortNumber).arg(text));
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
    reportFindings(connection.comPortNumber, link::describeRefusedSpeeds(serial) + link::describeNotedLines(serial));
}

void LinkStack::reportLineFindings()
{
    reportFindings(connection.comPortNumber, link::describeNotedLines(serial));
}

link::ProbeOutcome LinkStack::probe()
{
    choosePort();
    connection.deviceState = link::AdapterNormal;
    const link::ProbeOutcome outcome = connection.probeAdapter();
    progress.clear();
    if (outcome == link::ProbeOutcome::Unusable)
        reportUnusable();
    return outcome;
}

bool LinkStack::openSession()
{
    const link::ProbeOutcome outcome = probe();
    const int port = connection.comPortNumber;
    if (outcome == link::ProbeOutcome::NoAnswer) {
        sayError(QStringLiteral("no adapter answered on COM%1").arg(port));
        reportNoAnswerFindings();
    }
    if (outcome != link::ProbeOutcome::Answered)
        return false;
    if (connection.deviceState == link::UpdateUnfinished) {
        sayError(QStringLiteral("the adapter on COM%1 reports an unfinished firmware update; finish the update first")
                     .arg(port));
        return false;
    }
    if (!serial.setTimeouts(settings::sessionWriteMultiplierMs, settings::sessionWriteConstantMs)) {
        sayError(QStringLiteral("COM%1 refused the write time-out").arg(port));
        return false;
    }
    return true;
}

} // namespace ravonel::cli

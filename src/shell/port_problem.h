#pragma once
#include "link/device_access.h"
#include "link/modem_lines.h"
#include "link/port_error.h"
#include "link/port_lock.h"
#include <QList>
#include <QString>
#include <optional>

namespace ravonel::link {
class SerialLink;
}

namespace ravonel::shell {

// Why a port could not be used, as the port message tells it below its
// first line: the device and the reason, as ravonelctl words them.
struct PortProblem {
    QString path;
    link::PortError error = link::PortError::None;
    link::PortLock lock;                      // Busy, StaleLock: who holds the port
    std::optional<link::DeviceAccess> access; // PermissionDenied: who may open it
    bool noAnswer = false;                    // the port opened, but no adapter answered
    QList<int> refusedSpeeds;                 // speeds the port could not make
    QList<link::LineHint> lineHints;          // what the modem lines said at the failure
};

// The problem the last probe of serial met; noAnswer when the port opened
// and nothing answered.
PortProblem portProblemOf(const link::SerialLink& serial, bool noAnswer);
// The lines the message adds after its first, each ended by nothing; empty
// when nothing is known.
QStringList portProblemLines(const PortProblem& problem);
// What the modem lines say, one translated line each.
QStringList lineHintLines(const QList<link::LineHint>& hints);

} // namespace ravonel::shell

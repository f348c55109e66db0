#pragma once
#include "link/port_error.h"
#include "settings/read_settings.h"
#include <QString>

// What "ravonelctl read" tells the user on standard error when it fails, one
// line each, without the program's name in front.
namespace ravonel::cli {

// Names the query, the register it reads and what happened:
// "reading register $M1 (AT$M1?) failed: the adapter answered ERROR".
QString readFailureMessage(const settings::ReadFailure& failure);

// No handshake succeeded on the port. deviceError is the serial device's
// last error, which tells a hang-up from plain silence.
QString noAnswerMessage(int port, const QString& path, link::PortError deviceError);

} // namespace ravonel::cli

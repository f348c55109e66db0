#pragma once
#include <QString>

namespace ravonel::link {

// text as it may be printed on one line of a terminal: control and format
// characters (a newline, ESC, BEL, DEL...) as \xHH and a backslash as \\, so
// that a path or a device's own string can neither break the line nor
// steer the terminal.
QString printable(const QString& text);

} // namespace ravonel::link

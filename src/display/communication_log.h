#pragma once
#include <QString>
#include <QStringView>
#include <optional>

namespace ravonel::link {
class AtExchange;
}

// The communication log the adapter keeps. The program does not interpret
// its lines; it only frames them for showing.
namespace ravonel::display {

// The log in the body of the reply to "AT\H0": everything after "AT\H0 ="
// (found regardless of case) and the two-character line end behind it.
// Nothing when the body does not hold "AT\H0 =".
std::optional<QString> rawLogOf(QStringView body);

// Whether long lines are broken for the text box.
enum class LineBreaks { EveryLine70, None };

// The log as it is shown: a NUL becomes a blank; with EveryLine70 a CR LF is
// added whenever a column counter reaches 70. The counter starts at 0,
// returns to 0 after an LF and goes up by one after any other character,
// a CR included.
QString logTextOf(QStringView rawLog, LineBreaks breaks);

// Queries "AT\H0" and takes the raw log out of the reply. False when the
// query failed or the reply holds no log; rawLog is then left as it was.
bool readLog(link::AtExchange& exchange, QString& rawLog);
// Sends "AT%Z".
bool clearLog(link::AtExchange& exchange);

} // namespace ravonel::display

#pragma once
#include <QByteArray>
#include <QMap>
#include <QSet>

namespace ravonel::test {

// A minimal adapter for reading the settings: answers "AT" + register + "?",
// "ATI3", "ATI4" and "AT$N0" with one information line each (the listing
// with several), framed by the echo and the final code the flags ask for.
// Unknown registers answer with the value 0.
class ScriptedAdapter {
public:
    // Given a command line up to and including its CR, the bytes sent back.
    QByteArray reply(const QByteArray& line) const;

    QByteArray romText = "ROM Version V1.60";
    QByteArray productName = "Ravonel TA";
    QMap<QByteArray, QByteArray> values;  // register ("$D2", "&Z105") -> value text
    QMap<QByteArray, QByteArray> bodies;  // command (without CR) -> the whole body, in place of the line
    QSet<QByteArray> failing;             // commands answered with the error code
    bool echo = false;
    bool verbose = true;
};

} // namespace ravonel::test

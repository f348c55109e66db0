/*
 * Composes a reply from an optional echo, a body and a final code. Failing commands are decided
 * first and get no body; otherwise a scripted body replaces the built-in answer but keeps the echo
 * and code around it.
 */
#include "scripted_adapter.h"

namespace ravonel::test {

namespace {
QByteArray infoLine(const QByteArray& name, const QByteArray& value)
{
    return "\r\nAT" + name + " = " + value + "\r\n";
}
} // namespace

QByteArray ScriptedAdapter::reply(const QByteArray& line) const
{
    const QByteArray command = line.endsWith('\r') ? line.chopped(1) : line;
    QByteArray out = echo ? line : QByteArray();
    if (failing.contains(command))
        return out + (verbose ? QByteArray("\r\nERROR\r\n") : QByteArray("\r\n4\r"));

    if (bodies.contains(command)) {
        out += bodies.value(command);
    } else if (command == "ATI3") {
        out += infoLine("I3", romText);
    } else if (command == "ATI4") {
        out += infoLine("I4", productName);
    } else if (command == "AT$N0") {
        out += "\r\nAT$N1 = 0";
        for (const char* reg : {"$N5", "$N6", "$N9"})
            out += QByteArray("\r\nAT") + reg + " = " + values.value(reg, "0");
        // Each line brings its own leading CR LF, so the listing needs just one more to end it.
        out += "\r\n";
    } else if (command.startsWith("AT") && command.endsWith('?')) {
        const QByteArray reg = command.mid(2).chopped(1);
        out += infoLine(reg, values.value(reg, "0"));
    }
    return out + (verbose ? QByteArray("\r\nOK\r\n") : QByteArray("0\r"));
}

} // namespace ravonel::test

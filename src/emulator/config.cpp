/*
 * Supplies a sample log of CR LF lines; its last entry runs past 70 columns, so showing it with
 * line breaks splits that entry.
 */
#include "emulator/config.h"

namespace ravonel::emulator {

QByteArray Config::defaultLog()
{
    return QByteArrayLiteral(
        "No. DATE  TIME  PORT DIR NUMBER          TIME     CHARGE\r\n"
        "01  04/12 10:23 TEL1 OUT 0312345678      00:03:12    30\r\n"
        "02  04/12 11:05 TEL2 IN  0663334444      00:12:40     0\r\n"
        "03  04/13 09:41 DATA OUT 0120123456      01:02:05   260\r\n"
        "04  04/13 22:17 TEL1 IN  --------------  00:00:00     0  NO ANSWER, CALLER WITHHELD THE NUMBER\r\n");
}

} // namespace ravonel::emulator

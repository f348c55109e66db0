/*
 * Reads the version number by hand from left to right, so that whatever follows its digits is
 * passed over, and scales it to hundredths.
 */
#include "emulator/rom_version.h"

namespace ravonel::emulator {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

int romHundredths(QByteArrayView romText)
{
    const qsizetype v = romText.lastIndexOf('V');
    if (v < 0)
        return 0;
    qsizetype i = v + 1;
    int whole = 0;
    for (; i < romText.size() && isDigit(romText[i]); ++i)
        whole = whole * 10 + (romText[i] - '0');
    int fraction = 0;
    int places = 0;
    if (i < romText.size() && romText[i] == '.') {
        for (++i; i < romText.size() && isDigit(romText[i]) && places < 2; ++i, ++places)
            fraction = fraction * 10 + (romText[i] - '0');
    }
    // Fills up a short fraction: "V1.6" has read 6 with one place, which becomes 60 and gives 160.
    for (; places < 2; ++places)
        fraction *= 10;
    return whole * 100 + fraction;
}

} // namespace ravonel::emulator

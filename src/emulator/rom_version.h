#pragma once
#include <QByteArrayView>

namespace ravonel::emulator {

// The ROM version in hundredths ("ROM Version V1.60" gives 160), taken from
// the number after the last "V" of the text; 0 when there is none. Digits
// after the second decimal place are dropped.
int romHundredths(QByteArrayView romText);

} // namespace ravonel::emulator

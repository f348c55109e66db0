#pragma once
#include "link/serial_link.h"
#include <QStringList>

namespace ravonel::link {

// What the link noticed that tells the user why no adapter answered or a
// command did not get out, one sentence each, in English (the desktop
// program words the same findings itself).
// Each speed asked since the port opened that it could not make:
// "the port cannot run at 230400 bit/s".
QStringList describeRefusedSpeeds(const SerialLink& serial);
// The modem lines noted at the last failure, where they say something;
// nothing where the device cannot report them.
QStringList describeNotedLines(const SerialLink& serial);

} // namespace ravonel::link

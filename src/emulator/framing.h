#pragma once
#include "emulator/config.h"

#include <QByteArray>
#include <QList>

namespace ravonel::emulator {

// What the adapter answers to one command line, before framing.
struct Reply {
    QByteArray body; // information text, already framed, or empty
    FinalResult final = FinalResult::Ok;
    bool enterDownload = false; // the bytes that follow are a firmware image
};

// Information text: CR LF, the lines joined by CR LF, CR LF.
QByteArray informationText(const QList<QByteArray>& lines);

// The final result code in the given mode: CR LF "OK" CR LF or "0" CR for
// success, CR LF "ERROR" CR LF or "4" CR for an error, nothing for None.
QByteArray finalCode(FinalResult result, CodeMode mode);

// The body followed by the final result code.
QByteArray replyBytes(const Reply& reply, CodeMode mode);

} // namespace ravonel::emulator

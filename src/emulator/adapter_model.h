#pragma once
#include "emulator/config.h"
#include "emulator/framing.h"
#include "emulator/register_file.h"
#include "emulator/state_file.h"

#include <QByteArrayView>

namespace ravonel::emulator {

// The adapter's memory besides its live configuration.
struct AdapterState {
    RegisterFile registers;
    StoredState stored;              // the last content of the non-volatile memory
    bool firmwareIncomplete = false; // a download began and did not succeed
    bool silenced = false;           // answers nothing any more (Config::silentAfterDownload)
};

// The ROM text that "ATI3" reports while the firmware is incomplete.
inline constexpr char kIncompleteRomText[] = "ROM Version V0.00";

// Carries out one command line (without its CR) and gives the reply. "AT&F"
// switches the live echo and code modes as configured; the reply's final
// code is framed in the mode in use after the command.
Reply executeCommand(QByteArrayView line, Config& live, AdapterState& state);

// Ends a firmware download: saves the image when asked, sets the ROM text
// and the firmware flag, writes the non-volatile memory, and gives the final
// result to send. An interrupted download always fails.
FinalResult concludeDownload(const QByteArray& image, bool interrupted, Config& live, AdapterState& state);

} // namespace ravonel::emulator

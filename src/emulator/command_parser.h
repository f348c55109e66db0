#pragma once
#include "emulator/register_table.h"

#include <QByteArray>
#include <QByteArrayView>

namespace ravonel::emulator {

struct Command {
    enum class Type {
        Invalid,           // not a command the adapter knows: ERROR
        Attention,         // "AT"
        RomVersion,        // "ATI3"
        ProductName,       // "ATI4"
        DataPortListing,   // "AT$N0"
        Store,             // "AT$S"
        FactoryReset,      // "AT&F"
        LastCharge,        // "AT\Y" + port
        AccumulatedCharge, // "AT\C" + port + "0"
        ClearCharge,       // "AT\C" + port + "1"
        ReadLog,           // "AT\H0"
        ClearLog,          // "AT%Z"
        DownloadMode,      // "AT&#Q6"
        Query,             // "AT" + register + "?"
        Write,             // "AT" + register + "=" + value, or register + value
    };
    Type type = Type::Invalid;
    const RegisterSpec* reg = nullptr; // Query and Write
    QByteArray value;                  // Write: the value as written
    int port = 0;                      // charges: the port digit
};

// Takes a command line apart (without its CR). "AT" may be written in either
// case; so may the rest of the line.
Command parseCommand(QByteArrayView line);

} // namespace ravonel::emulator

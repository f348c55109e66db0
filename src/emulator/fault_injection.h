#pragma once
#include "emulator/adapter_model.h"
#include "emulator/config.h"

#include <QByteArray>

namespace ravonel::emulator {

// What a configured fault makes of one command line instead of its answer.
struct InjectedFault {
    enum class Kind {
        None,     // the line is carried out and answered normally
        Silence,  // nothing is answered and nothing carried out
        Error,    // the error code, nothing carried out
        Keep,     // the success code, nothing carried out
        RawBody,  // bytes, then the success code
        RawReply, // bytes and nothing else
    };
    Kind kind = Kind::None;
    QByteArray bytes;
};

// lineNumber counts the command lines received, from 1. Silence wins over an
// error, an error over keeping, keeping over a raw reply, a raw reply over a raw body.
InjectedFault injectedFault(const Config& config, const QByteArray& line, int lineNumber);

// The answer to a command line (without its CR), the fault configured for it
// included: what the adapter carries out and sends back, before framing.
Reply answerLine(const QByteArray& line, int lineNumber, Config& config, AdapterState& state);

} // namespace ravonel::emulator

#pragma once
#include <QString>

namespace ravonel::link {

// Why an exchange with the adapter failed. The exchange itself answers only
// true or false, as its callers expect; the reason is kept beside it for
// messages on the command line and for tests.
enum class ExchangeFailure {
    None,
    WriteFailed,    // the command could not be written within the write time-out
    DeviceGone,     // the device vanished or was closed by the other side
    ErrorReply,     // the adapter answered with its error code
    NoReply,        // nothing more came within the time-out
    UnexpectedForm, // the reply was not as long as the echo and the code (and a body) make it
    ReplyTooLong,   // bytes kept coming without a final code beyond the longest reply taken
};

// A phrase for the user, in English; the GUI shows its own Japanese messages.
QString describeExchangeFailure(ExchangeFailure failure);

} // namespace ravonel::link

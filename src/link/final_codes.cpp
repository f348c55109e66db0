#include "link/final_codes.h"

namespace ravonel::link {

namespace {

struct FinalCode {
    QLatin1StringView tail;
    ReplyEnd end;
    bool wholeReplyOnly; // the code counts only when it is the entire reply
};

// Tested in this order; the first that matches decides. The digit success
// code is known in three framings, the digit error code only after CR LF.
constexpr FinalCode finalCodes[] = {
    {QLatin1StringView("\r\nOK\r\n"), ReplyEnd::Success, false},
    {QLatin1StringView("\r\n0\r"), ReplyEnd::Success, false},
    {QLatin1StringView("\r0\r"), ReplyEnd::Success, false},
    {QLatin1StringView("0\r"), ReplyEnd::Success, true},
    {QLatin1StringView("\r\nERROR\r\n"), ReplyEnd::Error, false},
    {QLatin1StringView("\r\n4\r"), ReplyEnd::Error, false},
};

} // namespace

ReplyEnd judgeReplyEnd(const QString& reply)
{
    for (const FinalCode& code : finalCodes) {
        const bool matches = code.wholeReplyOnly ? reply == code.tail : reply.endsWith(code.tail);
        if (matches)
            return code.end;
    }
    return ReplyEnd::Open;
}

} // namespace ravonel::link

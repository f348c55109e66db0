#pragma once
#include <QString>

namespace ravonel::link {

// The adapter ends every line it sends with CR LF.
inline constexpr QChar CR(u'\r');
inline constexpr QChar LF(u'\n');

enum class ReplyEnd { Open, Success, Error };

// Judges the end of a reply whose last character is CR or LF. The table of
// recognised final codes, in the order they are tested, is in final_codes.cpp.
ReplyEnd judgeReplyEnd(const QString& reply);

} // namespace ravonel::link

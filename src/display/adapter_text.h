#pragma once
#include <QString>
#include <QStringView>

// The adapter's texts (product name, ROM text, log) arrive as bytes of its
// single-byte code page; the link hands each byte over as one character
// U+0000 to U+00FF. These turn them into text a person can read.
namespace ravonel::display {

// The character shown for one byte: printable ASCII (0x20 to 0x7E) as it is,
// 0xA1 to 0xDF as the half-width katakana U+FF61 to U+FF9F, and every other
// byte, control characters included, as the replacement character U+FFFD.
QChar displayCharOf(QChar byte);

// Every character of an adapter text through displayCharOf.
QString decodeAdapterText(QStringView bytes);

// A text of several lines (the communication log) for a text box: CR LF
// and a lone LF end a line (given as "\n"), a lone CR shows nothing, and
// every other character goes through displayCharOf.
QString decodeAdapterLines(QStringView bytes);

} // namespace ravonel::display

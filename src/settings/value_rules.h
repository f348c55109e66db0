#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// Taking a register's value out of a query's reply body. A body normally is
// CR LF, the register as queried, " = ", the value, CR LF; the rules count
// on that framing and do their arithmetic even when it is not there.
// Positions are 1-based character positions of the body. Every function is
// pure; "nothing" means the value cannot be taken and the read must stop.
namespace ravonel::settings::rules {

// The text in front of the value: the query with its trailing "?" replaced
// by " = ", or the query followed by " = " when it has no "?".
QString findTextFor(QStringView query);

// 1-based position of the first occurrence of findText in body, letters
// compared regardless of case; 0 when it does not occur.
qsizetype findPosition(QStringView body, QStringView findText);

// A substring by 1-based start and count: empty when start lies beyond the
// end, cut at the end when the count reaches past it, nothing when the
// count is negative (or start is below 1).
std::optional<QString> substring(QStringView text, qsizetype start, qsizetype count);

// Line rule: (length of body - length of findText - 4) characters from the
// value start. Exact when the find text stands at position 3.
std::optional<QString> takeLine(QStringView body, QStringView findText);

// Digit rule: the one character at the value start (empty past the end).
QString takeDigit(QStringView body, QStringView findText);

// One or two digits: the one character at the value start when CR LF
// follows it, otherwise the two characters from there.
QString takeOneOrTwoDigits(QStringView body, QStringView findText);

// Pair rule. Split at the first "/" of the whole body; the final two
// characters of the body are always dropped. The address is taken first,
// so it can be present while the subaddress is not.
struct PairTake {
    std::optional<QString> address;
    std::optional<QString> subaddress;
};
PairTake takePair(QStringView body, QStringView findText);

// The leading decimal number of a text: blanks, tabs and line feeds are
// skipped wherever they stand, then an optional sign, digits, an optional
// decimal point and digits. Anything else ends it; no number gives 0.
double leadingNumber(QStringView text);

// Number rule: leadingNumber rounded half to even; nothing outside the
// 16-bit range.
std::optional<qint16> numberOf(QStringView text);

// Strict number rule: the whole text, blanks around it allowed, must be a
// decimal number; rounded and range-checked as numberOf. An empty text is
// nothing, not 0.
std::optional<qint16> strictNumberOf(QStringView text);

// The ROM version: leadingNumber of what follows the rightmost "V", in
// single precision; nothing when the text holds no "V".
std::optional<float> romVersionOf(QStringView romText);

} // namespace ravonel::settings::rules

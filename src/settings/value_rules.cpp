#include "settings/value_rules.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ravonel::settings::rules {

namespace {
constexpr QChar LF(u'\n');
constexpr qsizetype lineFramingLength = 4; // CR LF in front of the find text, CR LF behind the value
constexpr qsizetype pairTailLength = 2;    // the final CR LF

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSkippedInNumber(QChar c)
{
    return c == u' ' || c == u'\t' || c == LF;
}

// In CR LF "$E3 = 12" CR LF the find text "$E3 = " stands at 3 and is 6 long, so the value starts
// at 9. A find text that is absent counts as position 0, so the result is then just its length,
// not a failure.
qsizetype valueStart(QStringView body, QStringView findText)
{
    return findPosition(body, findText) + findText.size();
}

// A decimal number written as digits with an optional point: "12", "1.5",
// "5.", ".5". Converted independently of the process locale.
struct DecimalText {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    bool hasDigits() const { return !integerDigits.empty() || !fractionDigits.empty(); }
};

double toDouble(const DecimalText& number)
{
    if (!number.hasDigits())
        return 0;
    // Puts the text into a form from_chars accepts: ".5" becomes "0.5" and "5." becomes "5". The
    // sign is kept apart and applied at the end.
    const std::string text = (number.integerDigits.empty() ? std::string("0") : number.integerDigits)
        + (number.fractionDigits.empty() ? std::string() : '.' + number.fractionDigits);
    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                              std::chars_format::fixed);
    (void)end;
    // from_chars leaves magnitude untouched when out of range, and one error code covers both too
    // large and too small. A nonzero integer digit means too large; otherwise the value is a tiny
    // fraction and becomes 0.
    if (error == std::errc::result_out_of_range) {
        const bool large = number.integerDigits.find_first_not_of('0') != std::string::npos;
        magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -magnitude : magnitude;
}

std::optional<qint16> roundedToRange(double value)
{
    // Written as a negation so that NaN is refused along with the infinities. The bounds lie one
    // beyond the 16-bit range because rounding can still bring a value inside: -32768.5 becomes
    // -32768, while 32767.5 rounds to 32768 and is refused below.
    if (!(value > -32769.0 && value < 32768.0))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding: to nearest, ties to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(rounded);
}
} // namespace

QString findTextFor(QStringView query)
{
    const QStringView stem = query.endsWith(u'?') ? query.chopped(1) : query;
    return stem.toString() + QStringLiteral(" = ");
}

qsizetype findPosition(QStringView body, QStringView findText)
{
    // indexOf gives -1 for no match, which the + 1 turns into 0.
    return body.indexOf(findText, 0, Qt::CaseInsensitive) + 1;
}

std::optional<QString> substring(QStringView text, qsizetype start, qsizetype count)
{
    if (count < 0 || start < 1)
        return std::nullopt;
    if (start > text.size())
        return QString();
    // The checks above keep start - 1 within the text, so the remaining length is never negative.
    // For "abc" with start 2 and count 5, the count is cut to 2 and "bc" results.
    return text.mid(start - 1, std::min(count, text.size() - (start - 1))).toString();
}

std::optional<QString> takeLine(QStringView body, QStringView findText)
{
    // With the 12-character body CR LF "$E3 = 12" CR LF the count is 12 - 6 - 4 = 2, giving "12".
    // A body shorter than find text plus framing makes the count negative, so the result is
    // nothing.
    return substring(body, valueStart(body, findText), body.size() - findText.size() - lineFramingLength);
}

QString takeDigit(QStringView body, QStringView findText)
{
    return substring(body, valueStart(body, findText), 1).value_or(QString());
}

QString takeOneOrTwoDigits(QStringView body, QStringView findText)
{
    const qsizetype v = valueStart(body, findText);
    // An absent substring compares unequal to CR LF, so that case falls to the two-character take.
    const bool lineEndsAfterOne = substring(body, v + 1, 2) == QStringLiteral("\r\n");
    return substring(body, v, lineEndsAfterOne ? 1 : 2).value_or(QString());
}

PairTake takePair(QStringView body, QStringView findText)
{
    const qsizetype v = valueStart(body, findText);
    const qsizetype slash = body.indexOf(u'/') + 1;
    PairTake take;
    if (slash > 0) {
        // For CR LF "$E3 = 12/3" CR LF, v is 9, slash is 11 and the size is 14: the address takes
        // 2 characters, the subaddress 14 - 11 - 2 = 1. A slash in front of the value start makes
        // the count negative, and both parts stay unset.
        take.address = substring(body, v, slash - v);
        if (take.address)
            take.subaddress = substring(body, slash + 1, body.size() - slash - pairTailLength);
    } else {
        // Without a slash the whole value is the address, and the subaddress is present but empty,
        // unlike the unset one of a failed take.
        take.address = substring(body, v, body.size() - v + 1 - pairTailLength);
        if (take.address)
            take.subaddress = QString();
    }
    return take;
}

double leadingNumber(QStringView text)
{
    DecimalText number;
    // The part only moves forward, so a sign after a digit or a second point ends the number:
    // "1-2" gives 1 and "1.5.2" gives 1.5. Blanks do not end it: "1 2" gives 12.
    enum class Part { Sign, Integer, Fraction } part = Part::Sign;
    for (const QChar c : text) {
        if (isSkippedInNumber(c))
            continue;
        if (part == Part::Sign && (c == u'+' || c == u'-')) {
            number.negative = c == u'-';
            part = Part::Integer;
        } else if (part != Part::Fraction && isAsciiDigit(c)) {
            number.integerDigits += static_cast<char>(c.unicode());
            part = Part::Integer;
        } else if (part != Part::Fraction && c == u'.') {
            part = Part::Fraction;
        } else if (part == Part::Fraction && isAsciiDigit(c)) {
            number.fractionDigits += static_cast<char>(c.unicode());
        } else {
            break;
        }
    }
    return toDouble(number);
}

std::optional<qint16> numberOf(QStringView text)
{
    // Text without a leading number gives 0 here, not nothing; strictNumberOf is the one that
    // tells them apart.
    return roundedToRange(leadingNumber(text));
}

std::optional<qint16> strictNumberOf(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    // Only spaces are trimmed; a tab, or a blank between sign and digits, is refused by the check
    // that the whole core was consumed.
    const QStringView core = text.sliced(first, last - first);

    DecimalText number;
    qsizetype i = 0;
    if (i < core.size() && (core[i] == u'+' || core[i] == u'-'))
        number.negative = core[i++] == u'-';
    while (i < core.size() && isAsciiDigit(core[i]))
        number.integerDigits += static_cast<char>(core[i++].unicode());
    if (i < core.size() && core[i] == u'.') {
        ++i;
        while (i < core.size() && isAsciiDigit(core[i]))
            number.fractionDigits += static_cast<char>(core[i++].unicode());
    }
    // The digit test refuses "", "+" and ".", which leave no characters over but hold no number;
    // "5." and ".5" pass.
    if (i != core.size() || !number.hasDigits())
        return std::nullopt;
    return roundedToRange(toDouble(number));
}

std::optional<float> romVersionOf(QStringView romText)
{
    const qsizetype mark = romText.lastIndexOf(u'V');
    if (mark < 0)
        return std::nullopt;
    // A "V" with no number behind it gives version 0, not nothing. The search above is
    // case-sensitive, so a lower-case "v" does not count.
    const double version = leadingNumber(romText.sliced(mark + 1));
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (std::fabs(version) > std::numeric_limits<float>::max()) // a double to float overflow is undefined
        return version > 0 ? infinity : -infinity;
    return static_cast<float>(version);
}

} // namespace ravonel::settings::rules

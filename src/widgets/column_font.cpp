/*
 * Finds a font in which text lines up in columns, by measuring instead of relying on what a family
 * claims to be. columnFont tries the candidate families in order and returns the first whose
 * sample characters are equally wide, or the ordinary window font if none is.
 */
#include "widgets/column_font.h"
#include "widgets/window_font.h"
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace ravonel::widgets {

namespace {
QFont fontOf(const QString& family, double pointSize)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QStringList candidateFamilies()
{
    QStringList families = windowFontFamilies();
    families.append(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    families.append(QFontDatabase::families(QFontDatabase::Japanese));
    // The first occurrence stays, so the window's own families keep their priority.
    families.removeDuplicates();
    return families;
}
} // namespace

QString columnSample()
{
    QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 :/-.,()#*");
    // These are the 63 halfwidth katakana and punctuation characters.
    for (char16_t kana = 0xFF61; kana <= 0xFF9F; ++kana)
        sample.append(QChar(kana));
    return sample;
}

bool hasEvenColumns(const QFont& font, const QString& sample)
{
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.horizontalAdvance(QStringLiteral("0"));
    if (cell <= 0)
        return false;
    constexpr qreal tolerance = 1.0 / 64; // below what the painter places
    for (const QChar c : sample) {
        if (qAbs(metrics.horizontalAdvance(QString(c)) - cell) > tolerance)
            return false;
    }
    const qreal columns = qreal(sample.size());
    // Kerning can shift a whole string though its single characters fit. Ten columns of 8 pixels
    // may differ from 80 by 10/64, about 0.16.
    return qAbs(metrics.horizontalAdvance(sample) - cell * columns) <= tolerance * columns;
}

QFont columnFont(double pointSize)
{
    for (const QString& family : candidateFamilies()) {
        // Qt would silently substitute another font for a missing family, and that one would be
        // measured.
        if (!QFontDatabase::hasFamily(family))
            continue;
        const QFont font = fontOf(family, pointSize);
        if (hasEvenColumns(font))
            return font;
    }
    return windowFont(pointSize);
}

} // namespace ravonel::widgets

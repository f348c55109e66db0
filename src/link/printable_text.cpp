/*
 * Builds a copy in which control and format characters become hex escapes; doubling the backslash
 * keeps a literal \x0a in the input distinct from an escaped newline.
 */
#include "link/printable_text.h"

namespace ravonel::link {

QString printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == u'\\')
            out += QStringLiteral("\\\\");
        else if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format)
            out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

} // namespace ravonel::link

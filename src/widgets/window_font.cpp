#include "widgets/window_font.h"
#include <QWidget>

namespace ravonel::widgets {

QStringList windowFontFamilies()
{
    return {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
            QStringLiteral("VL Gothic")};
}

QFont windowFont(double pointSize)
{
    QFont font;
    font.setFamilies(windowFontFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

void useWindowFont(QWidget* window)
{
    window->setFont(windowFont());
}

} // namespace ravonel::widgets

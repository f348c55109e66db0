#include "widgets/window_font.h"
#include <QWidget>

namespace ravonel::widgets {

QStringList windowFontFamilies()
{
    // Each family beside the Debian package that has it: the package build
    // recommends these packages as alternatives (cmake/RavonelPackage.cmake
    // reads them from here).
    return {
        QStringLiteral("IPAGothic"),             // fonts-ipafont-gothic
        QStringLiteral("IPAexGothic"),           // fonts-ipaexfont-gothic
        QStringLiteral("Noto Sans Mono CJK JP"), // fonts-noto-cjk
        QStringLiteral("TakaoGothic"),           // fonts-takao-gothic
        QStringLiteral("VL Gothic"),             // fonts-vlgothic
    };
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

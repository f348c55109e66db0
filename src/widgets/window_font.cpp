#include "widgets/window_font.h"
#include "shell/language.h"
#include "widgets/window_scale.h"
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QWidget>

namespace ravonel::widgets {

namespace {

struct JapaneseFont {
    const char* family;
    const char* package; // the Debian package that has it
};

// The package build depends on one of these packages (alternatives, in this
// order): cmake/RavonelPackage.cmake reads them from here.
constexpr JapaneseFont japaneseFonts[] = {
    {"IPAGothic", "fonts-ipafont-gothic"},
    {"IPAexGothic", "fonts-ipaexfont-gothic"},
    {"Noto Sans Mono CJK JP", "fonts-noto-cjk"},
    {"TakaoGothic", "fonts-takao-gothic"},
    {"VL Gothic", "fonts-vlgothic"},
};

} // namespace

QStringList windowFontFamilies()
{
    QStringList families;
    for (const JapaneseFont& font : japaneseFonts)
        families << QString::fromLatin1(font.family);
    return families;
}

QStringList japaneseFontPackages()
{
    QStringList packages;
    for (const JapaneseFont& font : japaneseFonts)
        packages << QString::fromLatin1(font.package);
    return packages;
}

bool japaneseFontInstalled()
{
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

QFont windowFont(double pointSize)
{
    QFont font;
    QStringList families = windowFontFamilies();
    // English: the desktop's proportional font, the gothics only for the
    // glyphs it lacks (a Japanese name in a file path, "－").
    if (shell::interfaceLanguage() == shell::Language::English)
        families.prepend(QFontInfo(QGuiApplication::font()).family()); // "Sans Serif" resolved
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(scaledPoints(pointSize));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

void useWindowFont(QWidget* window)
{
    window->setFont(windowFont());
}

} // namespace ravonel::widgets

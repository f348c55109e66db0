#include "shell/language.h"
#include <QLocale>

namespace ravonel::shell {

namespace {
Language chosen = Language::Japanese;

// "ja", "ja-JP", "ja_JP.UTF-8": the language part before any region.
QString primaryLanguage(const QString& tag)
{
    return tag.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0).toLower();
}
} // namespace

Language languageFor(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Japanese;
    const QString first = primaryLanguage(uiLanguages.first());
    if (first.isEmpty() || first == u"ja" || first == u"c" || first == u"posix")
        return Language::Japanese;
    return Language::English;
}

Language desktopLanguage()
{
    return languageFor(QLocale::system().uiLanguages());
}

std::optional<Language> languageNamed(const QString& name)
{
    if (name == u"ja")
        return Language::Japanese;
    if (name == u"en")
        return Language::English;
    return std::nullopt;
}

QString languageName(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

Language interfaceLanguage()
{
    return chosen;
}

void setInterfaceLanguage(Language language)
{
    chosen = language;
}

} // namespace ravonel::shell

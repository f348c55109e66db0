/*
 * Picks the interface language from locale variables, converts it to and from its short name and
 * holds the current choice. languageFor depends on its argument alone and desktopLanguage feeds it
 * the environment; neither stores the result, which takes a call to setInterfaceLanguage.
 */
#include "shell/language.h"

namespace ravonel::shell {

namespace {
Language chosen = Language::Japanese;

// "ja", "ja_JP.UTF-8", "en_GB@euro", "en-US": the language part before any
// territory, codeset or modifier.
QString primaryLanguage(const QString& entry)
{
    qsizetype end = 0;
    while (end < entry.size() && entry.at(end) != u'_' && entry.at(end) != u'-' && entry.at(end) != u'.' &&
           entry.at(end) != u'@')
        ++end;
    return entry.left(end).toLower();
}

bool isCLocale(const QString& entry)
{
    // "C.UTF-8" is cut to "c", so codeset variants count as well.
    const QString language = primaryLanguage(entry);
    return language == u"c" || language == u"posix";
}

QString firstSet(std::initializer_list<const QString*> values)
{
    for (const QString* value : values) {
        if (!value->isEmpty())
            return *value;
    }
    return {};
}
} // namespace

Language languageFor(const LocaleEnvironment& environment)
{
    const QString locale = firstSet({&environment.lcAll, &environment.lcMessages, &environment.lang});
    // Whole names are compared here, so "C.UTF-8" goes on to the list: with LANGUAGE "en" it gives
    // English, with LANGUAGE empty Japanese.
    if (locale.isEmpty() || locale == u"C" || locale == u"POSIX")
        return Language::Japanese;
    const QStringList list = environment.language.isEmpty() ? QStringList{locale}
                                                            : environment.language.split(u':', Qt::SkipEmptyParts);
    // The first known entry decides: "de:ja:en" passes over "de" and returns Japanese without
    // reaching "en".
    for (const QString& entry : list) {
        const QString language = primaryLanguage(entry);
        if (language == u"ja" || isCLocale(entry))
            return Language::Japanese;
        if (language == u"en")
            return Language::English;
    }
    return Language::English;
}

Language desktopLanguage()
{
    // The values fill LocaleEnvironment by position, so LANG must stay before LANGUAGE.
    return languageFor({qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                        qEnvironmentVariable("LANG"), qEnvironmentVariable("LANGUAGE")});
}

std::optional<Language> languageNamed(const QString& name)
{
    // Exact names are needed: "JA" or "en_US" gives nothing.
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

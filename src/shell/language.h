#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace ravonel::shell {

// The languages the desktop program speaks. Its texts are written in
// Japanese; English comes from the translation built into the program.
enum class Language { Japanese, English };

// The locale variables that choose the language of messages, as gettext
// reads them (an empty value counts as unset).
struct LocaleEnvironment {
    QString lcAll;       // LC_ALL
    QString lcMessages;  // LC_MESSAGES
    QString lang;        // LANG
    QString language;    // LANGUAGE, a colon-separated list
};

// The rule of gettext: LC_ALL, then LC_MESSAGES, then LANG name the locale.
// A "C" or "POSIX" locale (or none) gives Japanese, the program's own
// language, whatever LANGUAGE says. Otherwise the list (LANGUAGE, else the
// locale) is walked to the first language the program has: Japanese,
// English, or a C/POSIX entry (such as "C.UTF-8"), which means the texts as
// written, Japanese. English when the list names none of them.
Language languageFor(const LocaleEnvironment& environment);

// languageFor() of this process's environment.
Language desktopLanguage();

// "ja" or "en" (as --language takes them); nothing for any other name.
std::optional<Language> languageNamed(const QString& name);
QString languageName(Language language);

// The language the translators were last installed for (Japanese before).
Language interfaceLanguage();
void setInterfaceLanguage(Language language);

} // namespace ravonel::shell

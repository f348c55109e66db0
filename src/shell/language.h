#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace ravonel::shell {

// The languages the desktop program speaks. Its texts are written in
// Japanese; English comes from the translation built into the program.
enum class Language { Japanese, English };

// The language for the desktop's list of interface languages, most wanted
// first (QLocale::uiLanguages()): Japanese for Japanese and for the C/POSIX
// locale or an empty list, English for every other first language (English
// itself and any language the program has no translation for).
Language languageFor(const QStringList& uiLanguages);

// languageFor() of the system locale.
Language desktopLanguage();

// "ja" or "en" (as --language takes them); nothing for any other name.
std::optional<Language> languageNamed(const QString& name);
QString languageName(Language language);

// The language the translators were last installed for (Japanese before).
Language interfaceLanguage();
void setInterfaceLanguage(Language language);

} // namespace ravonel::shell

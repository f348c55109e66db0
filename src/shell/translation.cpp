/*
 * Keeps at most one translator installed for the program's texts and one for Qt's, and swaps them
 * when the language changes.
 */
#include "shell/translation.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace ravonel::shell {

namespace {
// Qt does not take ownership of an installed translator, so these keep them alive between calls.
std::unique_ptr<QTranslator> programTranslator;
std::unique_ptr<QTranslator> qtTranslator;

void removeTranslator(std::unique_ptr<QTranslator>& translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// Loads and installs one translation; false (and nothing installed) when it
// is not there or holds no text.
bool install(std::unique_ptr<QTranslator>& slot, const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder) || translator->isEmpty() ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    // Reached only on success; on failure the new translator is destroyed and the slot stays as it
    // was.
    slot = std::move(translator);
    return true;
}
} // namespace

bool installTranslations(Language language)
{
    removeTranslator(programTranslator);
    removeTranslator(qtTranslator);
    // The language changes even if the translation then fails to load, so false does not mean that
    // the old language is still in force.
    setInterfaceLanguage(language);
    if (language == Language::English)
        return install(programTranslator, QStringLiteral("ravonel-setup_en"), QStringLiteral(":/i18n"));
    return install(qtTranslator, QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace ravonel::shell

// Which language the desktop program speaks: the desktop's first language
// decides, --language overrides, and the translators follow the choice.
#include "test_registry.h"
#include "app/app_options.h"
#include "shell/language.h"
#include "shell/translation.h"
#include <QCoreApplication>
#include <QTest>

using namespace ravonel;
using shell::Language;

Q_DECLARE_METATYPE(ravonel::shell::Language)
Q_DECLARE_METATYPE(std::optional<ravonel::shell::Language>)

class TestLanguageChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void desktopLanguages_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<Language>("expected");
        // As QLocale::uiLanguages() gives them for LANG=... (LANGUAGE=de:ja
        // for the lists of several).
        QTest::newRow("en_US") << QStringList{"en-US", "en-Latn-US", "en"} << Language::English;
        QTest::newRow("en_GB") << QStringList{"en-GB", "en-Latn-GB", "en"} << Language::English;
        QTest::newRow("de_DE") << QStringList{"de-DE", "de-Latn-DE", "de"} << Language::English;
        QTest::newRow("fr") << QStringList{"fr"} << Language::English;
        QTest::newRow("zh_CN: kanji, but no translation") << QStringList{"zh-CN", "zh-Hans-CN", "zh"}
                                                          << Language::English;
        QTest::newRow("ja_JP") << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << Language::Japanese;
        QTest::newRow("ja") << QStringList{"ja"} << Language::Japanese;
        QTest::newRow("ja_JP as a locale name") << QStringList{"ja_JP.UTF-8"} << Language::Japanese;
        QTest::newRow("C") << QStringList{"C"} << Language::Japanese;
        QTest::newRow("POSIX") << QStringList{"POSIX"} << Language::Japanese;
        QTest::newRow("empty list") << QStringList{} << Language::Japanese;
        QTest::newRow("empty name") << QStringList{""} << Language::Japanese;
        QTest::newRow("de before ja: the first decides") << QStringList{"de", "ja"} << Language::English;
        QTest::newRow("ja before en") << QStringList{"ja", "en"} << Language::Japanese;
        QTest::newRow("en before ja") << QStringList{"en-US", "ja"} << Language::English;
        QTest::newRow("Java is not Japanese") << QStringList{"jv-ID"} << Language::English;
    }
    void desktopLanguages()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(Language, expected);
        QCOMPARE(shell::languageFor(uiLanguages), expected);
    }

    void languageOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<std::optional<Language>>("language");
        QTest::addColumn<QString>("error");
        using command_line::Outcome;
        QTest::newRow("none: the desktop's") << QStringList{} << int(Outcome::Run) << std::optional<Language>()
                                             << QString();
        QTest::newRow("ja") << QStringList{"--language", "ja"} << int(Outcome::Run)
                            << std::optional<Language>(Language::Japanese) << QString();
        QTest::newRow("en=") << QStringList{"--language=en"} << int(Outcome::Run)
                             << std::optional<Language>(Language::English) << QString();
        QTest::newRow("with the demo") << QStringList{"--demo", "--language", "en"} << int(Outcome::Run)
                                       << std::optional<Language>(Language::English) << QString();
        QTest::newRow("a locale name is not a language")
            << QStringList{"--language", "en_US"} << int(Outcome::UsageError) << std::optional<Language>()
            << QStringLiteral("unknown language 'en_US' (ja or en)");
        QTest::newRow("upper case") << QStringList{"--language", "EN"} << int(Outcome::UsageError)
                                    << std::optional<Language>() << QStringLiteral("unknown language 'EN' (ja or en)");
        QTest::newRow("no value") << QStringList{"--language"} << int(Outcome::UsageError)
                                  << std::optional<Language>() << QStringLiteral("missing value after '--language'");
    }
    void languageOption()
    {
        QFETCH(QStringList, args);
        QFETCH(int, outcome);
        QFETCH(std::optional<Language>, language);
        QFETCH(QString, error);
        app::AppOptions options;
        QString message;
        QCOMPARE(int(app::parseAppOptions(args, options, message)), outcome);
        QCOMPARE(message, error);
        QCOMPARE(options.language, language);
    }

    // Qt's own buttons speak the chosen language too: Japanese through
    // qtbase_ja, English as Qt writes them. A later choice replaces the
    // earlier one's translators.
    void qtTextsFollowTheChoice()
    {
        QVERIFY2(shell::installTranslations(Language::Japanese), "qtbase_ja is not installed (qt6-translations-l10n)");
        QCOMPARE(shell::interfaceLanguage(), Language::Japanese);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));

        shell::installTranslations(Language::English);
        QCOMPARE(shell::interfaceLanguage(), Language::English);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

        QVERIFY(shell::installTranslations(Language::Japanese));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_language_choice.moc"

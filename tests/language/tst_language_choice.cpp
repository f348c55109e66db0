// Which language the desktop program speaks: the locale variables decide
// as gettext reads them, --language overrides, and the translators follow
// the choice.
#include "test_registry.h"
#include "child_process.h"
#include "app/app_options.h"
#include "shell/language.h"
#include "shell/translation.h"
#include <QCoreApplication>
#include <QTest>

using namespace ravonel;
using shell::Language;

// Makes the optional known to Qt's metatype system, through which QtTest stores and fetches the
// values of the "language" column in languageOption.
Q_DECLARE_METATYPE(std::optional<ravonel::shell::Language>)

class TestLanguageChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // As a user starts the program: one process per row, since the system
    // locale is taken once per process. The locale variables the row does
    // not name are empty.
    void desktopLanguages_data()
    {
        // The cells of a row are streamed in the order in which the columns are added here:
        // environment, args, expected.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // The expected language stands before the arguments so that a row without options can
        // leave the last parameter out. The body puts the values back into column order.
        const auto row = [](const char* name, const QStringList& environment, const char* expected,
                            const QStringList& args = {}) {
            QTest::newRow(name) << environment << args << QString::fromLatin1(expected);
        };
        row("en_US", {"LANG=en_US.UTF-8"}, "en");
        row("en_GB", {"LANG=en_GB.UTF-8"}, "en");
        // A language without a translation gets English, not the Japanese of the source texts. The
        // same holds for fr, zh_CN and jv_ID.
        row("de_DE: no translation, English", {"LANG=de_DE.UTF-8"}, "en");
        row("fr", {"LANG=fr"}, "en");
        row("zh_CN: kanji, but no translation", {"LANG=zh_CN.UTF-8"}, "en");
        row("Java is not Japanese", {"LANG=jv_ID.UTF-8"}, "en");
        row("ja_JP", {"LANG=ja_JP.UTF-8"}, "ja");
        row("ja", {"LANG=ja"}, "ja");
        // The C locale asks for the texts as written, and those are Japanese. POSIX, C.UTF-8 and
        // no setting at all come to the same.
        row("C", {"LANG=C"}, "ja");
        row("POSIX", {"LANG=POSIX"}, "ja");
        row("nothing set", {}, "ja");
        row("C.UTF-8 without LANGUAGE", {"LANG=C.UTF-8"}, "ja");
        // LC_ALL is looked at first and gives C, so neither the English LANG nor LANGUAGE is
        // asked.
        row("LC_ALL=C ignores LANGUAGE", {"LC_ALL=C", "LANGUAGE=en_US:en", "LANG=en_US.UTF-8"}, "ja");
        row("LC_ALL=POSIX ignores LANGUAGE", {"LC_ALL=POSIX", "LANGUAGE=en"}, "ja");
        row("LANG=C ignores LANGUAGE", {"LANG=C", "LANGUAGE=en"}, "ja");
        // Only the plain names C and POSIX switch LANGUAGE off. C.UTF-8 alone gives Japanese, but
        // here LANGUAGE=en is still read and wins.
        row("C.UTF-8 honours LANGUAGE", {"LANG=C.UTF-8", "LANGUAGE=en"}, "en");
        row("LC_ALL before LANG", {"LC_ALL=en_US.UTF-8", "LANG=ja_JP.UTF-8"}, "en");
        row("LC_ALL before LC_MESSAGES", {"LC_ALL=ja_JP.UTF-8", "LC_MESSAGES=en_US.UTF-8"}, "ja");
        row("LC_MESSAGES before LANG", {"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, "ja");
        // LC_MESSAGES comes before LANG, so the locale is C although LANG is English, and that in
        // turn makes LANGUAGE=en count for nothing.
        row("LC_MESSAGES=C before LANG", {"LC_MESSAGES=C", "LANG=en_US.UTF-8", "LANGUAGE=en"}, "ja");
        // The list is walked from the left: de has no translation and is passed over, ja is the
        // first that can be served. LANG is not asked.
        row("de:ja walked to Japanese", {"LANG=de_DE.UTF-8", "LANGUAGE=de:ja"}, "ja");
        row("de:en walked to English", {"LANG=ja_JP.UTF-8", "LANGUAGE=de:en"}, "en");
        row("ja before en", {"LANG=en_US.UTF-8", "LANGUAGE=ja:en"}, "ja");
        row("en before ja", {"LANG=ja_JP.UTF-8", "LANGUAGE=en_US:ja"}, "en");
        row("LANGUAGE before the locale", {"LANG=en_US.UTF-8", "LANGUAGE=ja_JP"}, "ja");
        // After de is passed over, the entry C ends the walk with the source texts, which are
        // Japanese. Without it, de alone would end in English.
        row("a C entry in LANGUAGE: the texts as written", {"LANG=de_DE.UTF-8", "LANGUAGE=de:C"}, "ja");
        // A list that names neither language ends in English even on a Japanese locale: the walk
        // does not fall back to LANG=ja_JP.
        row("LANGUAGE naming neither", {"LANG=ja_JP.UTF-8", "LANGUAGE=de:fr"}, "en");
        // Set but empty counts as not set, so the locale decides, unlike the row above where the
        // list has entries.
        row("empty LANGUAGE: the locale", {"LANG=ja_JP.UTF-8", "LANGUAGE="}, "ja");
        // Split at the colons, "::ja:" gives two empty entries, ja and one more empty entry. The
        // empty ones must not end the walk or count as an unknown language, which would give
        // English.
        row("empty entries skipped", {"LANG=de_DE.UTF-8", "LANGUAGE=::ja:"}, "ja");
        // The option beats the locale and, in the next row, LANGUAGE as well. The two rows also
        // cover both spellings, the value as its own argument and joined with "=".
        row("--language en over a Japanese desktop", {"LANG=ja_JP.UTF-8"}, "en", {"--language", "en"});
        row("--language ja over an English desktop", {"LANG=en_US.UTF-8", "LANGUAGE=en"}, "ja",
            {"--language=ja"});
    }
    void desktopLanguages()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        test::ChildOptions options;
        // The blank settings keep the locale of whoever runs the tests out of the child. They
        // stand first because a row's own setting must come after the blank one for the same
        // variable and replace it.
        options.environment = QStringList{"LC_ALL=", "LC_MESSAGES=", "LANG=", "LANGUAGE="} + environment;
        const test::ChildRun run = test::runChild(QStringLiteral(RAVONEL_LANGUAGE_PROBE_PATH), args, options);
        // Checked before the output, so that a probe that failed shows its error text instead of a
        // plain mismatch.
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        // The probe must print the language code and one line feed, nothing else.
        QCOMPARE(run.outText(), expected + u'\n');
    }

    void languageOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<std::optional<Language>>("language");
        QTest::addColumn<QString>("error");
        using command_line::Outcome;
        // An empty optional means that no choice was made on the command line, which leaves the
        // decision to the locale variables. It is not the same as either language.
        QTest::newRow("none: the desktop's") << QStringList{} << int(Outcome::Run) << std::optional<Language>()
                                             << QString();
        QTest::newRow("ja") << QStringList{"--language", "ja"} << int(Outcome::Run)
                            << std::optional<Language>(Language::Japanese) << QString();
        QTest::newRow("en=") << QStringList{"--language=en"} << int(Outcome::Run)
                             << std::optional<Language>(Language::English) << QString();
        QTest::newRow("with the demo") << QStringList{"--demo", "--language", "en"} << int(Outcome::Run)
                                       << std::optional<Language>(Language::English) << QString();
        // Only the exact words ja and en are taken: neither a locale name such as en_US nor upper
        // case is matched loosely. The message repeats the value as typed.
        QTest::newRow("a locale name is not a language")
            << QStringList{"--language", "en_US"} << int(Outcome::UsageError) << std::optional<Language>()
            << QStringLiteral("unknown language 'en_US' (ja or en)");
        QTest::newRow("upper case") << QStringList{"--language", "EN"} << int(Outcome::UsageError)
                                    << std::optional<Language>() << QStringLiteral("unknown language 'EN' (ja or en)");
        // The option is the last argument, so there is nothing to take as its value. This has its
        // own message, apart from that for an unknown language.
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
        // The outcome is compared as int because the column holds int, so Outcome needs no
        // metatype of its own.
        QCOMPARE(int(app::parseAppOptions(args, options, message)), outcome);
        // The message must stay empty when the arguments are accepted, as the rows with
        // Outcome::Run expect an empty text.
        QCOMPARE(message, error);
        // After a usage error the language must still be unset, so a refused value never leaks
        // into the options.
        QCOMPARE(options.language, language);
    }

    // Qt's own buttons speak the chosen language too: Japanese through
    // qtbase_ja, English as Qt writes them. A later choice replaces the
    // earlier one's translators.
    void qtTextsFollowTheChoice()
    {
        // Japanese comes first because it needs a translation file from outside the program, and
        // the message names the package to install when that is absent.
        QVERIFY2(shell::installTranslations(Language::Japanese), "qtbase_ja is not installed (qt6-translations-l10n)");
        QCOMPARE(shell::interfaceLanguage(), Language::Japanese);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));

        // The result is not checked here. What counts is the text below: translate() gives back
        // the source text "Cancel" only if no translator answers with キャンセル any more.
        shell::installTranslations(Language::English);
        QCOMPARE(shell::interfaceLanguage(), Language::English);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

        // Going back to Japanese shows that the switch to English did not use the translators up.
        QVERIFY(shell::installTranslations(Language::Japanese));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_language_choice.moc"

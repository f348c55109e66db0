// The help in English: a topic of its own beside each Japanese one, with
// the same sections and links, no Japanese left in it, shown by the help
// window when the interface speaks English; and every control a Japanese
// topic names in 「...」 is named in its English topic by its English.
#include "test_registry.h"
#include "app/windows.h"
#include "shell/help_window.h"
#include "shell/help_topic.h"
#include "shell/translation.h"
#include "ts_file.h"
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>

using namespace ravonel;
using shell::HelpWindow;
using shell::Language;

Q_DECLARE_METATYPE(ravonel::shell::Language)

namespace {

QString page(const QString& folder, int topic)
{
    QFile file(QStringLiteral(":/help/%1%2.html").arg(folder).arg(topic));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList matches(const QString& pattern, const QString& text)
{
    QStringList found;
    for (auto match = QRegularExpression(pattern).globalMatch(text); match.hasNext();)
        found.append(match.next().captured(1));
    return found;
}

QString plain(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// A caption as a reader meets it in a topic: without the accelerator.
QString readable(QString caption)
{
    return caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&(?!&)"))).simplified();
}

} // namespace

class TestEnglishHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("ravonel-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_english_help"));
    }

    void cleanup()
    {
        shell::installTranslations(Language::Japanese);
    }

    void everyTopicHasItsEnglishTwin_data()
    {
        QTest::addColumn<int>("topic");
        for (const shell::HelpTopic named : shell::helpContents(app::windows())) {
            const int topic = shell::contextNumber(named);
            QTest::addRow("%d", topic) << topic;
        }
    }
    void everyTopicHasItsEnglishTwin()
    {
        QFETCH(int, topic);
        const QString japanese = page(QString(), topic);
        const QString english = page(QStringLiteral("en/"), topic);
        QVERIFY(!japanese.isEmpty());
        QVERIFY2(!english.isEmpty(), "no English topic");
        const QRegularExpression japaneseScript(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]+"));
        const auto left = japaneseScript.match(english);
        QVERIFY2(!left.hasMatch(), qPrintable(QStringLiteral("Japanese left: ") + left.captured()));
        // The same sections, the same links, the same commands and registers.
        QCOMPARE(matches(QStringLiteral("<(h[23])>"), english), matches(QStringLiteral("<(h[23])>"), japanese));
        QCOMPARE(matches(QStringLiteral("href=\"([^\"]*)\""), english),
                 matches(QStringLiteral("href=\"([^\"]*)\""), japanese));
        QStringList englishCode = matches(QStringLiteral("<code>([^<]*)</code>"), english);
        QStringList japaneseCode = matches(QStringLiteral("<code>([^<]*)</code>"), japanese);
        englishCode.removeDuplicates();
        japaneseCode.removeDuplicates();
        englishCode.sort();
        japaneseCode.sort();
        // A command line's file argument is a word of the topic's language.
        QCOMPARE(englishCode.replaceInStrings(QStringLiteral("FILE"), QStringLiteral("ファイル")),
                 japaneseCode.replaceInStrings(QStringLiteral("ファイル名"), QStringLiteral("ファイル")));
    }

    // Each control a Japanese topic quotes is quoted in the English topic by
    // the English of the translation, so the help names what the window shows.
    void topicsNameTheControlsAsTheWindowsDo()
    {
        QList<test::TsMessage> messages;
        QString error;
        QVERIFY2(test::readTsFile(QStringLiteral(RAVONEL_TS_PATH), messages, error), qPrintable(error));
        QHash<QString, QString> english;
        for (const test::TsMessage& message : messages)
            if (message.translationType.isEmpty() && !message.translation.isEmpty())
                english.insert(readable(message.source), readable(message.translation));
        QStringList faults;
        for (const shell::HelpTopic named : shell::helpContents(app::windows())) {
            const int topic = shell::contextNumber(named);
            const QString englishText = plain(page(QStringLiteral("en/"), topic));
            for (const QString& quoted : matches(QStringLiteral("「([^「」]+)」"), plain(page(QString(), topic)))) {
                const auto found = english.constFind(readable(quoted));
                if (found != english.constEnd() && !englishText.contains(*found))
                    faults.append(QStringLiteral("%1: 「%2」 is not named \"%3\"").arg(topic).arg(quoted, *found));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void helpWindowShowsTheTopicsOfTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("troubleshooting");
        QTest::newRow("Japanese") << Language::Japanese << QStringLiteral("qrc:/help/") << QStringLiteral("困ったときは");
        QTest::newRow("English") << Language::English << QStringLiteral("qrc:/help/en/") << QStringLiteral("Troubleshooting");
    }
    void helpWindowShowsTheTopicsOfTheLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, folder);
        QFETCH(QString, troubleshooting);
        shell::installTranslations(language);
        QCOMPARE(HelpWindow::topicTitle(shell::contextNumber(shell::HelpTopic::Troubleshooting)), troubleshooting);

        HelpWindow help({shell::HelpTopic::MainMenu, shell::HelpTopic::Troubleshooting});
        help.showTopic(nullptr, shell::HelpTopic::MainMenu);
        shell::HelpPane* pane = help.pane();
        QVERIFY(pane);
        QCOMPARE(pane->browser()->source().toString(), folder + QStringLiteral("1.html"));
        // A link stays within the language's topics.
        pane->browser()->setSource(QUrl(folder + QStringLiteral("14.html")));
        QCOMPARE(pane->currentTopic(), shell::contextNumber(shell::HelpTopic::Troubleshooting));
        QCOMPARE(pane->contents()->currentItem()->text(), troubleshooting);
        QVERIFY(pane->browser()->toPlainText().startsWith(troubleshooting));
    }
};

RAVONEL_TEST_MAIN(TestEnglishHelp)
#include "tst_english_help.moc"

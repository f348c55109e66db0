// The English translation is whole: every text the program's sources hand to
// the translation system is in translations/ravonel-setup_en.ts with an
// English that is finished, not empty, not the Japanese left in place, and
// keeps the source's placeholders and accelerator; the English of each text
// that docs/glossary.md lists uses the glossary's term; and the translation
// built into the program answers with it.
#include "test_registry.h"
#include "shell/translation.h"
#include "ts_file.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace ravonel;

namespace {

const QString tsPath = QStringLiteral(RAVONEL_TS_PATH);

QString where(const test::TsMessage& message)
{
    return message.context + QStringLiteral(": ") + QString(message.source).replace(u'\r', QStringLiteral("\\r"));
}

// %1 ... %99 and %n, sorted: the English must fill in the same values.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    found.sort();
    return found;
}

// A menu or button text with an accelerator ("&H", "(&H)"); "&&" is a
// literal ampersand.
bool hasAccelerator(QString text)
{
    return text.remove(QStringLiteral("&&")).contains(QRegularExpression(QStringLiteral("&\\S")));
}

QList<test::TsMessage> current(const QList<test::TsMessage>& messages)
{
    QList<test::TsMessage> kept;
    for (const test::TsMessage& message : messages)
        if (message.translationType != u"vanished" && message.translationType != u"obsolete")
            kept.append(message);
    return kept;
}

// One row of docs/glossary.md: the English caption and the source texts
// (each named by its first line) whose English must use it.
struct GlossaryRow {
    QString japanese;
    QString english;
    QStringList sources;
};

bool readGlossary(QList<GlossaryRow>& rows, QString& error)
{
    QFile file(QStringLiteral(RAVONEL_SOURCE_DIR "/docs/glossary.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = file.errorString();
        return false;
    }
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    bool inTable = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(u'|')) {
            inTable = false;
            continue;
        }
        const QStringList cells = line.split(u'|');
        if (cells.size() != 6) {
            error = QStringLiteral("not four columns: ") + line;
            return false;
        }
        if (cells[1].trimmed().startsWith(u'-'))
            continue;
        if (!inTable) { // the heading
            inTable = true;
            continue;
        }
        GlossaryRow row{cells[1].trimmed(), cells[2].trimmed(), {}};
        for (auto match = quoted.globalMatch(cells[4]); match.hasNext();)
            row.sources.append(match.next().captured(1));
        rows.append(row);
    }
    if (rows.isEmpty())
        error = QStringLiteral("no rows");
    return !rows.isEmpty();
}

QString withoutAccelerator(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

} // namespace

class TestEnglishTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTextHasItsEnglish()
    {
        QList<test::TsMessage> messages;
        QString error;
        QVERIFY2(test::readTsFile(tsPath, messages, error), qPrintable(error));
        QStringList faults;
        for (const test::TsMessage& message : current(messages)) {
            if (message.translationType == u"unfinished" || message.translation.trimmed().isEmpty())
                faults.append(QStringLiteral("no English: ") + where(message));
            else if (test::hasJapanese(message.source) && message.translation == message.source)
                faults.append(QStringLiteral("left in Japanese: ") + where(message));
            else if (test::hasJapanese(message.translation))
                faults.append(QStringLiteral("Japanese in the English: ") + where(message));
            else if (placeholders(message.source) != placeholders(message.translation))
                faults.append(QStringLiteral("placeholders differ: ") + where(message));
            else if (hasAccelerator(message.source) != hasAccelerator(message.translation))
                faults.append(QStringLiteral("accelerator lost or added: ") + where(message));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The sources may hold a text the .ts does not know yet: lupdate over
    // them (as the update_translations target runs it) finds every text,
    // and each must be in the file.
    void theFileKnowsEveryTextOfTheSources()
    {
        const QString lupdate = QStringLiteral(RAVONEL_LUPDATE_PATH);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString fresh = scratch.filePath(QStringLiteral("fresh_en.ts"));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-source-language"), QStringLiteral("ja"),
                            QStringLiteral("-target-language"), QStringLiteral("en"), QStringLiteral("-locations"),
                            QStringLiteral("none"), QStringLiteral(RAVONEL_SOURCE_DIR "/src"), QStringLiteral("-ts"),
                            fresh});
        QVERIFY2(run.waitForFinished(120000), qPrintable(lupdate));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAll().constData());

        QList<test::TsMessage> found;
        QList<test::TsMessage> known;
        QString error;
        QVERIFY2(test::readTsFile(fresh, found, error), qPrintable(error));
        QVERIFY2(test::readTsFile(tsPath, known, error), qPrintable(error));
        QSet<QString> inFile;
        for (const test::TsMessage& message : current(known))
            inFile.insert(message.context + u'\x1f' + message.source + u'\x1f' + message.comment);
        QStringList missing;
        for (const test::TsMessage& message : found)
            if (!inFile.contains(message.context + u'\x1f' + message.source + u'\x1f' + message.comment))
                missing.append(where(message));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in %1 (build the target update_translations):\n%2")
                                                   .arg(tsPath, missing.join(u'\n'))));
    }

    // The glossary decides the words: each text it lists says its term in
    // English, and names a text that exists.
    void glossaryTermsAreUsed()
    {
        QList<GlossaryRow> rows;
        QList<test::TsMessage> messages;
        QString error;
        QVERIFY2(readGlossary(rows, error), qPrintable(error));
        QVERIFY2(test::readTsFile(tsPath, messages, error), qPrintable(error));
        messages = current(messages);
        QStringList faults;
        for (const GlossaryRow& row : rows) {
            for (const QString& source : row.sources) {
                bool found = false;
                for (const test::TsMessage& message : messages) {
                    if (message.source.section(u'\r', 0, 0) != source)
                        continue;
                    found = true;
                    if (!withoutAccelerator(message.translation).contains(row.english, Qt::CaseInsensitive))
                        faults.append(QStringLiteral("%1 (%2) not used: %3 = \"%4\"")
                                          .arg(row.english, row.japanese, where(message), message.translation));
                }
                if (!found)
                    faults.append(QStringLiteral("%1: no text %2 in the translation").arg(row.japanese, source));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The translation built into the program is the one in the file.
    void theProgramAnswersInEnglish()
    {
        QList<test::TsMessage> messages;
        QString error;
        QVERIFY2(test::readTsFile(tsPath, messages, error), qPrintable(error));
        messages = current(messages);
        const bool installed = shell::installTranslations(shell::Language::English);
        if (messages.isEmpty())
            QSKIP("the translation holds no texts yet");
        QVERIFY2(installed, "no :/i18n/ravonel-setup_en.qm in the program");
        for (const test::TsMessage& message : messages) {
            if (!message.translationType.isEmpty())
                continue; // unfinished: everyTextHasItsEnglish names it
            const QByteArray context = message.context.toUtf8();
            const QByteArray source = message.source.toUtf8();
            const QByteArray comment = message.comment.toUtf8();
            const char* disambiguation = comment.isEmpty() ? nullptr : comment.constData();
            if (message.numerusForms.isEmpty()) {
                QCOMPARE(QCoreApplication::translate(context.constData(), source.constData(), disambiguation),
                         message.translation);
                continue;
            }
            // English has two forms: one, and every other count.
            QCOMPARE(message.numerusForms.size(), 2);
            for (const int n : {1, 2, 40})
                QCOMPARE(QCoreApplication::translate(context.constData(), source.constData(), disambiguation, n),
                         QString(message.numerusForms[n == 1 ? 0 : 1]).replace(QLatin1String("%n"), QString::number(n)));
        }
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestEnglishTranslation)
#include "tst_english_translation.moc"

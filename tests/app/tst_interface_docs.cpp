// What the three programs' parsers know (options, commands and the options
// of each command) against what tells a user about them: the manual pages,
// the README's command table and every completion script. A new option or
// command that one of them misses fails here.
#include "app/app_options.h"
#include "cli/cli_options.h"
#include "emulator/sim_options.h"
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using command_line::ProgramInterface;

class TestInterfaceDocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documentNamesEverything_data();
    void documentNamesEverything();
    void commandsWithTheirOptions_data();
    void commandsWithTheirOptions();
    void helpShowsEachCommandsSynopsis();
};

namespace {

ProgramInterface interfaceOf(const QString& program)
{
    if (program == QLatin1String("ravonelctl"))
        return cli::cliInterface();
    if (program == QLatin1String("ravonel-sim"))
        return emulator::simInterface();
    return app::appInterface();
}

QString sourceFile(const QString& path)
{
    QFile file(QStringLiteral(RAVONEL_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "-y", "--yes", ... of every option; only the long one of each when
// longOnly (what a completion offers).
QStringList optionForms(const ProgramInterface& program, bool longOnly = false)
{
    QStringList forms;
    for (const QCommandLineOption& option : program.options)
        for (const QString& name : longOnly ? option.names().mid(option.names().size() - 1) : option.names())
            forms.append(dashed(name));
    return forms;
}

// The text as a reader sees it: roff escapes resolved, and fish's
// "complete -s y -l yes" spelled as the options it offers.
QString readable(QString text)
{
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.remove(QRegularExpression(QStringLiteral(R"(\\f[BIRP]|\\f\[\w*\]|\\&|\\c)")));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (!line.startsWith(QLatin1String("complete ")))
            continue;
        line.replace(QRegularExpression(QStringLiteral(R"((?<=\s)-l (?=[a-z]))")), QStringLiteral("--"));
        line.replace(QRegularExpression(QStringLiteral(R"((?<=\s)-s (?=[a-zA-Z]\b))")), QStringLiteral("-"));
    }
    return lines.join(QLatin1Char('\n'));
}

bool holdsWord(const QString& text, const QString& word)
{
    return text.contains(QRegularExpression(
        QStringLiteral(R"((?<![\w-])%1(?![\w-]))").arg(QRegularExpression::escape(word))));
}

QStringList longOptionsIn(const QString& text)
{
    QStringList options;
    const QRegularExpression pattern(QStringLiteral(R"((?<![\w-])--[a-z][a-z0-9-]*[a-z0-9])"));
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        options.append(match.captured());
    options.removeDuplicates();
    return options;
}

QStringList sorted(QStringList list)
{
    list.removeDuplicates();
    list.sort();
    return list;
}

QStringList longOptionsOf(const command_line::CommandEntry& command)
{
    QStringList options;
    for (const QString& option : command.options)
        options.append(QStringLiteral("--") + option);
    return sorted(options);
}

} // namespace

// Every option (a completion script: its long form) and command is named
// in the document; a completion script offers no long option the parser
// does not know.
void TestInterfaceDocs::documentNamesEverything_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("completion");
    for (const char* program : {"ravonelctl", "ravonel-sim", "ravonel-setup"})
        QTest::addRow("%s, manual page", program) << program << QStringLiteral("man/%1.1").arg(program) << false;
    for (const char* program : {"ravonelctl", "ravonel-sim", "ravonel-setup"})
        QTest::addRow("%s, bash", program) << program << QStringLiteral("data/bash-completion/%1").arg(program)
                                           << true;
    for (const char* program : {"ravonelctl", "ravonel-sim"}) {
        QTest::addRow("%s, zsh", program) << program << QStringLiteral("data/zsh-completion/_%1").arg(program)
                                          << true;
        QTest::addRow("%s, fish", program)
            << program << QStringLiteral("data/fish-completion/%1.fish").arg(program) << true;
    }
}

void TestInterfaceDocs::documentNamesEverything()
{
    QFETCH(QString, program);
    QFETCH(QString, document);
    QFETCH(bool, completion);
    const QString text = readable(sourceFile(document));
    QVERIFY2(!text.isEmpty(), qPrintable(document + " is missing"));
    const ProgramInterface interface = interfaceOf(program);
    for (const QString& form : optionForms(interface, completion))
        QVERIFY2(holdsWord(text, form), qPrintable(document + " does not name " + form));
    for (const command_line::CommandEntry& command : interface.commands)
        QVERIFY2(holdsWord(text, command.name), qPrintable(document + " does not name " + command.name));
    if (!completion)
        return;
    for (const QString& option : longOptionsIn(text))
        QVERIFY2(optionForms(interface).contains(option), qPrintable(document + " offers " + option + ", which is not an option"));
}

// The manual page has an entry for each command with its options; the
// README's table has one row for each with the same options.
void TestInterfaceDocs::commandsWithTheirOptions_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("rowPattern"); // the command's heading; %1 is its name
    QTest::newRow("manual page") << "man/ravonelctl.1" << R"(^\.TP\n\.B[IR]* "?%1\b(.*)$)";
    QTest::newRow("README table") << "README.md" << R"(^\| `%1\b([^`]*)` \|)";
}

void TestInterfaceDocs::commandsWithTheirOptions()
{
    QFETCH(QString, document);
    QFETCH(QString, rowPattern);
    const QString text = readable(sourceFile(document));
    for (const command_line::CommandEntry& command : cli::cliInterface().commands) {
        const QRegularExpression row(rowPattern.arg(QRegularExpression::escape(command.name)),
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = row.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(document + " has no entry for " + command.name));
        QCOMPARE(sorted(longOptionsIn(match.captured(1))), longOptionsOf(command));
        // The manual page writes the synopsis as --help does.
        if (document.startsWith(QLatin1String("man/"))) {
            const auto bare = [](QString synopsis) {
                return synopsis.remove(QRegularExpression(QStringLiteral(R"([\s"])")));
            };
            QCOMPARE(bare(command.name + match.captured(1)),
                     bare(command_line::commandSynopsis(command, cli::cliInterface().options)));
        }
    }
}

// --help is made from the same table: a command shows its options and
// its argument.
void TestInterfaceDocs::helpShowsEachCommandsSynopsis()
{
    const QString help = command_line::helpText(cli::cliInterface());
    QVERIFY2(help.contains(QLatin1String("\n  update [--yes] [--no-backup] [--progress-fd N] [--dry-run] [--sha256 HEX] "
                                         "[--no-keep-settings] [--json] FILE\n")),
             qPrintable(help));
    QVERIFY2(help.contains(QLatin1String("\n  ports [--json]")), qPrintable(help));
}

RAVONEL_TEST_GUILESS_MAIN(TestInterfaceDocs)
#include "tst_interface_docs.moc"

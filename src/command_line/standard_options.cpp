/*
 * Gives the programs one way to parse a command line and to answer help, version and usage errors.
 * parse sorts a line into an outcome and keeps the error text; a program acts on Run itself and
 * passes the other outcomes to finish, which prints and returns the exit status. Added options go
 * both into the Qt parser and into a list kept for the help.
 */
#include "command_line/standard_options.h"
#include <cstdio>

namespace ravonel::command_line {

namespace {
// Qt's "Unknown option 'x'." in the programs' own form: "unknown option 'x'".
QString asOwnMessage(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}
} // namespace

QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

StandardParser::StandardParser(QString program)
    : program_(std::move(program)),
      help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")),
      version_({QStringLiteral("V"), QStringLiteral("version")}, QStringLiteral("Show the version and exit."))
{
    // These two go to the parser only; options() appends them, which keeps them last however many
    // options are added later.
    parser_.addOption(help_);
    parser_.addOption(version_);
}

void StandardParser::addOption(const QCommandLineOption& option)
{
    // Both places have to be fed: an option added straight through parser() would be accepted but
    // missing from options() and the help.
    parser_.addOption(option);
    options_.append(option);
}

void StandardParser::addOptions(const QList<QCommandLineOption>& options)
{
    for (const QCommandLineOption& option : options)
        addOption(option);
}

QList<QCommandLineOption> StandardParser::options() const
{
    return options_ + QList<QCommandLineOption>{help_, version_};
}

Outcome StandardParser::parse(const QStringList& arguments)
{
    // QCommandLineParser takes the first element as the program's name.
    const bool parsed = parser_.parse(QStringList{program_} + arguments);
    // Asked before parsed is looked at, so "--bogus --help" still shows the help; with both set,
    // help comes before version.
    if (parser_.isSet(help_))
        return Outcome::Help;
    if (parser_.isSet(version_))
        return Outcome::Version;
    if (!parsed && !parser_.unknownOptionNames().isEmpty())
        return fail(QStringLiteral("unknown option '%1'")
                        .arg(optionAsTyped(arguments, parser_.unknownOptionNames().first())));
    if (!parsed)
        return fail(asOwnMessage(parser_.errorText()));
    return Outcome::Run;
}

Outcome StandardParser::fail(const QString& error)
{
    error_ = error;
    return Outcome::UsageError;
}

QString optionAsTyped(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            continue;
        // Cuts off an attached value: "--bogus=3" becomes "--bogus", which without its 2 dashes
        // matches the name bogus.
        const QString word = argument.section(QLatin1Char('='), 0, 0);
        const qsizetype dashes = word.startsWith(QLatin1String("--")) ? 2 : 1;
        if (word.mid(dashes) == name)
            return word;
        // -yx: short options run together
        if (dashes == 1 && name.size() == 1 && word.mid(1).contains(name))
            return QLatin1Char('-') + name;
    }
    // Reached when no argument matched; the dashes then follow from the length of the name.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString usageErrorText(const QString& program, const QString& error)
{
    return QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, error);
}

int finish(const QString& program, Outcome outcome, const QString& help, const QString& error)
{
    switch (outcome) {
    case Outcome::Help:
        std::fputs(qPrintable(help), stdout);
        return 0;
    case Outcome::Version:
        std::printf("%s %s\n", qPrintable(program), RAVONEL_VERSION);
        return 0;
    // Run is not meant to come here; it would end as a usage error with status 2.
    case Outcome::UsageError:
    case Outcome::Run:
        break;
    }
    std::fputs(qPrintable(usageErrorText(program, error)), stderr);
    return usageExitCode;
}

} // namespace ravonel::command_line

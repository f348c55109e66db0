#pragma once
#include "command_line/help_text.h"
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace ravonel::command_line {

enum class Outcome { Run, Help, Version, UsageError };

// argv without the program name, decoded as QCoreApplication would.
QStringList argumentsOf(int argc, char** argv);

// A QCommandLineParser with the options every program has (-h/--help,
// -V/--version); "--" ends the options. Needs no application object, so a
// program parses before it opens a display. The options added through
// addOption are kept in order for the help.
class StandardParser {
public:
    explicit StandardParser(QString program);

    QCommandLineParser& parser() { return parser_; }
    const QCommandLineParser& parser() const { return parser_; }
    void addOption(const QCommandLineOption& option);
    void addOptions(const QList<QCommandLineOption>& options);
    // The program's options, -h and -V last.
    QList<QCommandLineOption> options() const;

    // arguments without the program name. Help and version win over any
    // error on the same line.
    Outcome parse(const QStringList& arguments);
    // The parser's error after UsageError; a program's own checks set it
    // with fail().
    QString error() const { return error_; }
    Outcome fail(const QString& error);

private:
    QString program_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QList<QCommandLineOption> options_;
    QString error_;
};

// The option named `name` (as QCommandLineParser reports an unknown one,
// without dashes) as it was typed among arguments: "--bogus", "-x".
QString optionAsTyped(const QStringList& arguments, const QString& name);

// Exit status of a wrong command line.
constexpr int usageExitCode = 2;

// "PROGRAM: ERROR" and "Try 'PROGRAM --help'." for standard error.
QString usageErrorText(const QString& program, const QString& error);

// Writes what an outcome other than Run prints (help, version "PROGRAM
// VERSION", or the usage error) and gives the exit status.
int finish(const QString& program, Outcome outcome, const QString& help, const QString& error);

} // namespace ravonel::command_line

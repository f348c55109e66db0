#pragma once
#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

namespace ravonel::command_line {

// One command of a program that takes commands: what --help, the manual
// page, the README and the completion scripts list for it.
struct CommandEntry {
    QString name;
    QStringList options; // the long names of the options it takes, in the order shown
    QString argument;    // "FILE", or empty when it takes none
    QString description;
};

// "update [--yes] [--progress-fd N] FILE": an option's value name comes from
// options, the program's parser options.
QString commandSynopsis(const CommandEntry& command, const QList<QCommandLineOption>& options);

// What a program's parser knows, in the order --help shows it.
struct ProgramInterface {
    QString program;
    QString usage; // after "Usage: PROGRAM "
    QString description;
    QList<CommandEntry> commands;
    QList<QCommandLineOption> options; // -h and -V included
};

// What --help prints: "Usage: PROGRAM usage", the description, the commands
// and the options (those hidden from help left out), each description
// wrapped under its name. A '\n' in a description starts a new line.
QString helpText(const ProgramInterface& program);

} // namespace ravonel::command_line

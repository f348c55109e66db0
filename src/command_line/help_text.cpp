/*
 * Builds the help text of a program from its table of commands and its parser options. helpText
 * joins the usage, the description and one entry per command and visible option; an entry's head
 * is put together from names and value names, and its description is wrapped to a common column.
 * Widths are counted in QString characters, and no state is kept between calls.
 */
#include "command_line/help_text.h"
#include <algorithm>

namespace ravonel::command_line {

namespace {

constexpr qsizetype lineWidth = 79;
constexpr qsizetype descriptionColumn = 18;

// text's lines wrapped at lineWidth, each indented by indent blanks.
QStringList wrapped(const QString& text, qsizetype indent)
{
    QStringList lines;
    const QString margin(indent, QLatin1Char(' '));
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the blank before word. Under an indent of 18 a line holds 61 characters; a
            // longer word gets a line to itself, uncut.
            if (!line.isEmpty() && indent + line.size() + 1 + word.size() > lineWidth) {
                lines.append(margin + line);
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        lines.append(margin + line);
    }
    return lines;
}

// "  NAME      description", the description below NAME when NAME is long.
QString entry(const QString& name, const QString& description)
{
    // An empty description still yields one line of 18 blanks, so first() below has an element.
    QStringList lines = wrapped(description, descriptionColumn);
    const QString head = QStringLiteral("  ") + name;
    // At most 16 characters fit, which leaves two blanks before the description: "  -h, --help"
    // has 12 and shares the line. The head replaces as many margin blanks as it is long, so the
    // description stays in its column.
    if (head.size() < descriptionColumn - 1)
        lines.first().replace(0, head.size(), head);
    else
        lines.prepend(head);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString optionName(const QCommandLineOption& option)
{
    QStringList forms;
    for (const QString& name : option.names())
        forms.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString text = forms.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

} // namespace

QString commandSynopsis(const CommandEntry& command, const QList<QCommandLineOption>& options)
{
    QString text = command.name;
    for (const QString& name : command.options) {
        const auto known = std::find_if(options.cbegin(), options.cend(),
                                        [&name](const QCommandLineOption& o) { return o.names().contains(name); });
        // A name missing from options is still listed, just without a value name.
        const QString value = known != options.cend() ? known->valueName() : QString();
        text += value.isEmpty() ? QStringLiteral(" [--%1]").arg(name) : QStringLiteral(" [--%1 %2]").arg(name, value);
    }
    if (!command.argument.isEmpty())
        text += QLatin1Char(' ') + command.argument;
    return text;
}

QString helpText(const ProgramInterface& program)
{
    QString text = QStringLiteral("Usage: %1 %2\n\n").arg(program.program, program.usage);
    text += wrapped(program.description, 0).join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!program.commands.isEmpty()) {
        text += QStringLiteral("\nCommands:\n");
        for (const CommandEntry& command : program.commands)
            text += entry(commandSynopsis(command, program.options), command.description);
    }
    text += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption& option : program.options)
        if (!(option.flags() & QCommandLineOption::HiddenFromHelp))
            text += entry(optionName(option), option.description());
    return text;
}

} // namespace ravonel::command_line

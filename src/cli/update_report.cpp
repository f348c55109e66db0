/*
 * Sends the update's messages to the terminal and files them in the command's JSON document at the
 * same time. The object holds just the json_ flag; the fields live in the document behind
 * commandResult(), which is how values set early can be read back for the history.
 */
#include "cli/update_report.h"
#include "cli/json_output.h"
#include "command_line/standard_options.h"
#include "link/nonblocking_output.h"
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

namespace {
void say(const QString& text)
{
    // The text goes straight to the descriptor, so what stdio still holds is flushed first to keep
    // the order.
    std::fflush(stderr);
    link::NonBlockingOutput output(STDERR_FILENO);
    output.write("ravonelctl: " + text.toLocal8Bit() + '\n');
    output.finish();
}
} // namespace

void UpdateReport::set(const QString& key, const QJsonValue& value)
{
    commandResult().insert(key, value);
}

QJsonValue UpdateReport::field(const QString& key) const
{
    // A key that was not set gives an undefined value, which recordHistory uses to leave it out.
    return commandResult().value(key);
}

void UpdateReport::warn(const QString& text)
{
    const QString warning = QStringLiteral("warning: ") + text;
    say(warning);
    recordMessage(warning);
}

int UpdateReport::fail(int exitCode, const QString& outcome, const QString& text)
{
    say(text);
    recordError(text);
    set(QStringLiteral("outcome"), outcome);
    return exitCode;
}

void UpdateReport::error(const QString& text)
{
    say(text);
    recordError(text);
}

void UpdateReport::note(const QString& text)
{
    say(text);
    recordMessage(text);
}

int UpdateReport::usageError(const QString& text)
{
    std::fputs(qPrintable(command_line::usageErrorText(QStringLiteral("ravonelctl"), text)), stderr);
    recordError(text);
    set(QStringLiteral("outcome"), QStringLiteral("usage-error"));
    return command_line::usageExitCode;
}

int UpdateReport::lineFd() const
{
    // Under --json standard output belongs to the document, and a stray line there would make it
    // unparsable.
    return json_ ? STDERR_FILENO : STDOUT_FILENO;
}

void UpdateReport::line(const QByteArray& text) const
{
    std::fflush(stdout);
    link::NonBlockingOutput output(lineFd());
    output.write(text + '\n');
    output.finish();
}

} // namespace ravonel::cli

/*
 * Prints the adapter's communication log as plain text or, with --json, as an array of lines. With
 * --clear it first asks, then clears, and then still reads the log, so the output shows what the
 * adapter returns after the clearing. A refusal leaves with its own exit code before the session
 * is opened.
 */
#include "cli/irreversible_confirmation.h"
#include "cli/standard_output.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "display/adapter_text.h"
#include "display/communication_log.h"
#include "link/commands.h"
#include <QJsonArray>
#include <cstdio>

namespace ravonel::cli {

namespace {
// The lines of the decoded log, without the empty one after its last line end.
QStringList linesOf(const QString& text)
{
    // split returns one empty element even for an empty text, so last() has something to return.
    // "a\nb\n" gives "a", "b" and an empty third, which is dropped; an empty log gives an empty
    // list.
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

int runLog(const CliOptions& options)
{
    LinkStack stack(options);
    // The lambda dereferences irreversibleAsk without a test. That holds because it runs only when
    // clear is set, where the log command has a question.
    if (options.clear
        && !confirmIrreversible(
            options, stack, [&options](const QString& port) { return irreversibleAsk(options, port)->question; },
            "log --clear"))
        return exitNothingSent;
    if (!stack.openSession())
        return 1;

    if (options.clear && !display::clearLog(stack.exchange)) {
        std::fprintf(stderr, "ravonelctl: clearing the communication log failed (%s)\n", qPrintable(link::cmd::clearLog()));
        return 1;
    }
    QString rawLog;
    if (!display::readLog(stack.exchange, rawLog)) {
        std::fprintf(stderr, "ravonelctl: reading the communication log failed (%s)\n", qPrintable(link::cmd::readLog()));
        return 1;
    }
    const QString text = display::decodeAdapterLines(display::logTextOf(rawLog, display::LineBreaks::None));
    if (options.json)
        return writeJson({{QStringLiteral("lines"), QJsonArray::fromStringList(linesOf(text))}}) ? 0 : 1;
    return writeOut(text.toUtf8()) ? 0 : 1;
}

} // namespace ravonel::cli

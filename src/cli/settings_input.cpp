/*
 * Takes a settings file from a path or standard input and turns it into a plan for one adapter.
 * The bytes are read under a size and a silence limit and parsed first; only then is the session
 * opened, the adapter read and the plan made against its ROM version. No step here writes a
 * setting, which is what lets a refusal say so. The caller gets its results through the
 * FileAgainstAdapter it passes in.
 */
#include "cli/settings_input.h"
#include "link/printable_text.h"
#include "cli/input_file.h"
#include "cli/json_output.h"
#include "cli/read_messages.h"
#include "settings/read_settings.h"
#include <QJsonArray>
#include <QJsonObject>

namespace ravonel::cli {

namespace {
constexpr int exitRefused = 2;
// Far more than any listing "read" prints (about 4 KiB).
constexpr qint64 largestFile = 1024 * 1024;

// A pipe or FIFO that sends nothing for so long is taken to have no writer.
constexpr int inputSilenceSeconds = 30;

} // namespace

bool readSettingsInput(const QString& name, const QString& shown, link::Clock& clock, QByteArray& content)
{
    // The name opens the input, while shown appears in the messages. The content is assigned only
    // when the input ended as Whole, so a partial read never reaches the caller.
    InputRead input = readInputFile(name, largestFile, inputSilenceSeconds, clock);
    switch (input.end) {
    case InputEnd::Whole:
        content = std::move(input.bytes);
        return true;
    case InputEnd::TooLarge:
        // The limit is spelled out in this text, so a change to largestFile (1024 * 1024 bytes, 1
        // MiB) needs a change here as well.
        sayError(QStringLiteral("%1 is larger than 1 MiB; a settings file is about 4 KB").arg(shown));
        return false;
    case InputEnd::Silent:
        sayError(QStringLiteral("%1: nothing arrived for %2 s; is anything writing to it?")
                     .arg(shown)
                     .arg(inputSilenceSeconds));
        return false;
    case InputEnd::Terminal:
        sayError(QStringLiteral("%1 is a terminal; name a settings file, or - to type one").arg(shown));
        return false;
    case InputEnd::Failed:
        break;
    }
    sayError(QStringLiteral("%1 cannot be read: %2").arg(shown, input.error));
    return false;
}

namespace {

int refuse(const QString& name, const settings::FileProblem& problem)
{
    // Line numbers count from 1; a problem without one concerns the file as a whole and is
    // reported without a line.
    if (problem.line > 0)
        sayError(QStringLiteral("%1 line %2: %3").arg(name).arg(problem.line).arg(problem.message));
    else
        sayError(QStringLiteral("%1: %2").arg(name, problem.message));
    // Holds because refuse is called only while the file is being checked, before any register is
    // written.
    sayWarning(QStringLiteral("nothing was written to the adapter"));
    return exitRefused;
}

bool readAdapter(LinkStack& stack, AdapterRead read, settings::DeviceSettings& adapter)
{
    settings::ReadFailure failure;
    // With RomVersion the other registers in adapter are not filled in, so a caller that compares
    // values has to ask for Everything.
    if (read == AdapterRead::RomVersion) {
        if (settings::readRomVersion(stack.exchange, adapter, &failure))
            return true;
        sayError(QStringLiteral("identifying the adapter failed at %1").arg(settings::describeReadFailure(failure)));
        stack.reportLineFindings();
        return false;
    }
    const bool whole = settings::readAllSettings(stack.exchange, adapter, &failure,
                                                 stack.progress.stepHook(QStringLiteral("reading")));
    stack.progress.clear();
    if (!whole) {
        sayError(readFailureMessage(failure));
        stack.reportLineFindings();
    }
    return whole;
}
} // namespace

int checkFileAgainstAdapter(const CliOptions& options, LinkStack& stack, AdapterRead read, int adapterFailed,
                            FileAgainstAdapter& input)
{
    const QString& argument = options.rest.value(0);
    // The printable form is for messages only; the file itself is opened by the raw argument.
    input.name = argument == QLatin1String("-") ? QStringLiteral("standard input") : link::printable(argument);

    // Everything the file alone can tell, before the port is touched.
    QByteArray content;
    if (!readSettingsInput(argument, input.name, *stack.clock, content))
        return exitRefused;
    settings::SettingsFile file;
    settings::FileProblem problem;
    if (!settings::readSettingsFile(content, file, problem))
        return refuse(input.name, problem);

    // The adapter is read only if the session opened. Either failure returns the caller's own
    // code, which keeps it apart from a refused file (2).
    if (!stack.openSession() || !readAdapter(stack, read, input.adapter))
        return adapterFailed;

    // What only the adapter's ROM version can tell; still nothing written.
    const auto lacking = options.strict ? settings::LackingRegisters::Refuse : settings::LackingRegisters::Skip;
    // Under --strict a register the ROM version lacks makes planApply fail and the file is
    // refused; otherwise it lands in plan.skipped and the rest can still be applied.
    if (!settings::planApply(file, input.adapter.romText, lacking, input.plan, problem))
        return refuse(input.name, problem);
    QJsonArray skipped;
    for (const settings::FileEntry& entry : std::as_const(input.plan.skipped)) {
        const QString why = settings::describeLacking(entry, input.adapter.romVersion);
        sayWarning(QStringLiteral("%1 line %2: %3; skipped").arg(input.name).arg(entry.line).arg(why));
        skipped.append(QJsonObject{{QStringLiteral("register"), settings::registerName(entry.key)},
                                   {QStringLiteral("line"), entry.line},
                                   {QStringLiteral("reason"), why}});
    }
    // Inserted even when the array is empty, so a file that passed its checks has the key in the
    // document.
    commandResult().insert(QStringLiteral("skipped"), skipped);
    return 0;
}

} // namespace ravonel::cli

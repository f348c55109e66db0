#include "cli/settings_input.h"
#include "cli/input_file.h"
#include "cli/read_messages.h"
#include "settings/read_settings.h"
#include <cstdio>

namespace ravonel::cli {

namespace {
constexpr int exitRefused = 2;
// Far more than any listing "read" prints (about 4 KiB).
constexpr qint64 largestFile = 1024 * 1024;

// A pipe or FIFO that sends nothing for so long is taken to have no writer.
constexpr int inputSilenceSeconds = 30;

// name is the argument ("-": standard input), shown how messages name it.
bool readInput(const QString& name, const QString& shown, link::Clock& clock, QByteArray& content)
{
    InputRead input = readInputFile(name, largestFile, inputSilenceSeconds, clock);
    switch (input.end) {
    case InputEnd::Whole:
        content = std::move(input.bytes);
        return true;
    case InputEnd::TooLarge:
        std::fprintf(stderr, "ravonelctl: %s is larger than 1 MiB; a settings file is about 4 KB\n",
                     qPrintable(shown));
        return false;
    case InputEnd::Silent:
        std::fprintf(stderr, "ravonelctl: %s: nothing arrived for %d s; is anything writing to it?\n",
                     qPrintable(shown), inputSilenceSeconds);
        return false;
    case InputEnd::Terminal:
        std::fprintf(stderr, "ravonelctl: %s is a terminal; name a settings file, or - to type one\n",
                     qPrintable(shown));
        return false;
    case InputEnd::Failed:
        break;
    }
    std::fprintf(stderr, "ravonelctl: %s cannot be read: %s\n", qPrintable(shown), qPrintable(input.error));
    return false;
}

int refuse(const QString& name, const settings::FileProblem& problem)
{
    if (problem.line > 0)
        std::fprintf(stderr, "ravonelctl: %s line %d: %s\n", qPrintable(name), problem.line,
                     qPrintable(problem.message));
    else
        std::fprintf(stderr, "ravonelctl: %s: %s\n", qPrintable(name), qPrintable(problem.message));
    std::fprintf(stderr, "ravonelctl: nothing was written to the adapter\n");
    return exitRefused;
}

bool readAdapter(LinkStack& stack, AdapterRead read, settings::DeviceSettings& adapter)
{
    settings::ReadFailure failure;
    if (read == AdapterRead::RomVersion) {
        if (settings::readRomVersion(stack.exchange, adapter, &failure))
            return true;
        std::fprintf(stderr, "ravonelctl: identifying the adapter failed at %s\n",
                     qPrintable(settings::describeReadFailure(failure)));
        stack.reportLineFindings();
        return false;
    }
    const bool whole = settings::readAllSettings(stack.exchange, adapter, &failure,
                                                 stack.progress.stepHook(QStringLiteral("reading")));
    stack.progress.clear();
    if (!whole) {
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(readFailureMessage(failure)));
        stack.reportLineFindings();
    }
    return whole;
}
} // namespace

int checkFileAgainstAdapter(const CliOptions& options, LinkStack& stack, AdapterRead read, int adapterFailed,
                            FileAgainstAdapter& input)
{
    const QString& argument = options.rest.value(0);
    input.name = argument == QLatin1String("-") ? QStringLiteral("standard input") : argument;

    // Everything the file alone can tell, before the port is touched.
    QByteArray content;
    if (!readInput(argument, input.name, *stack.clock, content))
        return exitRefused;
    settings::SettingsFile file;
    settings::FileProblem problem;
    if (!settings::readSettingsFile(content, file, problem))
        return refuse(input.name, problem);

    if (!stack.openSession() || !readAdapter(stack, read, input.adapter))
        return adapterFailed;

    // What only the adapter's ROM version can tell; still nothing written.
    const auto lacking = options.strict ? settings::LackingRegisters::Refuse : settings::LackingRegisters::Skip;
    if (!settings::planApply(file, input.adapter.romText, lacking, input.plan, problem))
        return refuse(input.name, problem);
    for (const settings::FileEntry& entry : std::as_const(input.plan.skipped))
        std::fprintf(stderr, "ravonelctl: %s line %d: %s; skipped\n", qPrintable(input.name), entry.line,
                     qPrintable(settings::describeLacking(entry, input.adapter.romVersion)));
    return 0;
}

} // namespace ravonel::cli

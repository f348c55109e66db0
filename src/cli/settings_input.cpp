#include "cli/settings_input.h"
#include "cli/read_messages.h"
#include "settings/read_settings.h"
#include <QFile>
#include <cstdio>

namespace ravonel::cli {

namespace {
constexpr int exitRefused = 2;
// Far more than any listing "read" prints (about 4 KiB).
constexpr qint64 largestFile = 1024 * 1024;

// name is the argument ("-": standard input), shown how messages name it.
bool readInput(const QString& name, const QString& shown, QByteArray& content)
{
    QFile file(name);
    const bool opened =
        name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        std::fprintf(stderr, "ravonelctl: %s cannot be read: %s\n", qPrintable(shown), qPrintable(file.errorString()));
        return false;
    }
    // A pipe hands its bytes over in pieces; reading stops past the limit
    // (never the whole of a device such as /dev/zero).
    while (content.size() <= largestFile) {
        const QByteArray chunk = file.read(largestFile + 1 - content.size());
        if (chunk.isEmpty())
            break; // the end, or an error told below
        content += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "ravonelctl: %s cannot be read: %s\n", qPrintable(shown), qPrintable(file.errorString()));
        return false;
    }
    if (content.size() > largestFile) {
        std::fprintf(stderr, "ravonelctl: %s is larger than 1 MiB; a settings file is about 4 KB\n",
                     qPrintable(shown));
        return false;
    }
    return true;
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
        return false;
    }
    const bool whole = settings::readAllSettings(stack.exchange, adapter, &failure,
                                                 stack.progress.stepHook(QStringLiteral("reading")));
    stack.progress.clear();
    if (!whole)
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(readFailureMessage(failure)));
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
    if (!readInput(argument, input.name, content))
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

// ravonelctl apply FILE: writes a file that "ravonelctl read" printed back
// to the adapter, after checking all of it.
#include "cli/commands.h"
#include "cli/link_stack.h"
#include "link/signal_hold.h"
#include "link/exchange_failure.h"
#include "settings/read_settings.h"
#include "settings/register_writer.h"
#include "settings/settings_file.h"
#include <QFile>
#include <cstdio>

namespace ravonel::cli {

namespace {
constexpr int exitFailed = 1;
constexpr int exitRefused = 2;

// A settings file is about 4 KB; anything over 1 MiB is no backup, and
// reading stops there (never the whole of a device such as /dev/zero).
constexpr qint64 largestInput = 1024 * 1024;

// path is the argument ("-": standard input), shown how messages name it.
bool readInput(const QString& path, const QString& shown, QByteArray& content)
{
    QFile file(path);
    const bool opened =
        path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        std::fprintf(stderr, "ravonelctl: %s cannot be read: %s\n", qPrintable(shown), qPrintable(file.errorString()));
        return false;
    }
    while (content.size() <= largestInput) {
        const QByteArray chunk = file.read(largestInput + 1 - content.size());
        if (chunk.isEmpty())
            break; // the end, or an error told below
        content += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "ravonelctl: %s cannot be read: %s\n", qPrintable(shown), qPrintable(file.errorString()));
        return false;
    }
    if (content.size() > largestInput) {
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

// "$A1=2" for "AT$A1=2": the command as printed after it was sent.
QString withoutPrefix(const QString& command)
{
    return command.startsWith(QLatin1String("AT")) ? command.mid(2) : command;
}
} // namespace

int runApply(const CliOptions& options)
{
    if (options.rest.size() != 1) {
        std::fprintf(stderr, "ravonelctl: apply takes one file (- for standard input)\n");
        return exitRefused;
    }
    const QString name = options.rest.first() == QLatin1String("-") ? QStringLiteral("standard input")
                                                                     : options.rest.first();
    const bool dryRun = options.dryRun;
    const auto lacking = options.strict ? settings::LackingRegisters::Refuse
                                                                           : settings::LackingRegisters::Skip;

    // Everything the file alone can tell, before the port is touched.
    QByteArray content;
    if (!readInput(options.rest.first(), name, content))
        return exitRefused;
    settings::SettingsFile file;
    settings::FileProblem problem;
    if (!settings::readSettingsFile(content, file, problem))
        return refuse(name, problem);

    LinkStack stack(options);
    if (!stack.openSession())
        return exitFailed;
    settings::DeviceSettings deviceSettings;
    settings::ReadFailure readFailure;
    if (!settings::ReadRomVersion(stack.exchange, deviceSettings, &readFailure)) {
        std::fprintf(stderr, "ravonelctl: identifying the adapter failed at %s\n",
                     qPrintable(settings::describeReadFailure(readFailure)));
        return exitFailed;
    }

    // What only the adapter's ROM version can tell; still nothing written.
    settings::ApplyPlan plan;
    if (!settings::planApply(file, deviceSettings.romText, lacking, plan, problem))
        return refuse(name, problem);
    for (const settings::FileEntry& entry : std::as_const(plan.skipped))
        std::fprintf(stderr, "ravonelctl: %s line %d: %s; skipped\n", qPrintable(name), entry.line,
                     qPrintable(settings::describeLacking(entry, deviceSettings.romVersion)));

    std::vector<settings::WriteStep> steps;
    QStringList commands;
    for (const settings::FileEntry& entry : std::as_const(plan.writes)) {
        steps.push_back({entry.key, [value = entry.value] { return std::optional(value); }});
        commands << settings::writeCommand(entry.key, entry.value);
    }
    if (dryRun) {
        for (const QString& command : std::as_const(commands))
            std::printf("%s\n", command.toLatin1().constData());
        std::fflush(stdout);
        return 0;
    }

    // A signal stops the writing once the command in flight is answered.
    link::SignalHold hold("ravonelctl: ");
    hold.hold();
    stack.serial.setCommandGate([&hold] { return hold.caught() == 0; });
    settings::WriteFailure failure;
    const bool written = settings::RunWriteSteps(stack.exchange, deviceSettings, steps, &failure);
    const qsizetype accepted = written ? commands.size() : failure.command - 1;
    for (qsizetype i = 0; i < accepted; ++i)
        std::printf("%s ok\n", withoutPrefix(commands.at(i)).toLatin1().constData());
    std::fflush(stdout);
    if (const int signo = hold.caught()) {
        if (accepted == 0)
            std::fprintf(stderr, "ravonelctl: stopped by %s; no register was written\n",
                         link::signalName(signo).constData());
        else
            std::fprintf(stderr,
                         "ravonelctl: stopped by %s after the command in flight was answered: the last register "
                         "written is %s (%s line %d); the %lld registers up to it stay written, the rest were not "
                         "sent\n",
                         link::signalName(signo).constData(),
                         qPrintable(settings::registerName(plan.writes.at(accepted - 1).key)), qPrintable(name),
                         plan.writes.at(accepted - 1).line, static_cast<long long>(accepted));
        return link::exitStatusForSignal(signo);
    }
    if (!written) {
        const int line = plan.writes.at(failure.command - 1).line;
        std::fprintf(stderr,
                     "ravonelctl: %s line %d: writing %s failed (%s): %s; "
                     "the %lld registers before it stay written, the rest were not sent\n",
                     qPrintable(name), line, qPrintable(failure.reg), qPrintable(failure.line),
                     qPrintable(link::describeExchangeFailure(failure.exchange)), static_cast<long long>(accepted));
        return exitFailed;
    }
    return 0;
}

} // namespace ravonel::cli

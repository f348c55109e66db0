// ravonelctl apply FILE: writes a file that "ravonelctl read" printed back
// to the adapter, after checking all of it; with --changed only the
// registers whose value differs from the adapter's.
#include "cli/commands.h"
#include "cli/settings_input.h"
#include "link/exchange_failure.h"
#include "link/signal_hold.h"
#include "settings/register_writer.h"
#include <cstdio>

namespace ravonel::cli {

namespace {
constexpr int exitFailed = 1;

// "$A1=2" for "AT$A1=2": the command as printed after it was sent.
QString withoutPrefix(const QString& command)
{
    return command.startsWith(QLatin1String("AT")) ? command.mid(2) : command;
}

void reportUnchanged(qsizetype count)
{
    std::printf("%lld registers unchanged\n", static_cast<long long>(count));
}
} // namespace

int runApply(const CliOptions& options)
{
    LinkStack stack(options);
    FileAgainstAdapter input;
    const AdapterRead read = options.changed ? AdapterRead::Everything : AdapterRead::RomVersion;
    if (const int exitCode = checkFileAgainstAdapter(options, stack, read, exitFailed, input))
        return exitCode;
    const QList<settings::FileEntry> toWrite =
        options.changed ? settings::differingEntries(input.plan.writes, input.adapter) : input.plan.writes;

    std::vector<settings::WriteStep> steps;
    QStringList commands;
    for (const settings::FileEntry& entry : toWrite) {
        steps.push_back({entry.key, [value = entry.value] { return std::optional(value); }});
        commands << settings::writeCommand(entry.key, entry.value);
    }
    if (options.dryRun) {
        for (const QString& command : std::as_const(commands))
            std::printf("%s\n", command.toLatin1().constData());
        if (options.changed)
            reportUnchanged(input.plan.writes.size() - toWrite.size());
        std::fflush(stdout);
        return 0;
    }

    // A signal stops the writing once the command in flight is answered.
    link::SignalHold hold("ravonelctl: ");
    hold.hold();
    stack.serial.setCommandGate([&hold] { return hold.caught() == 0; });
    settings::WriteFailure failure;
    const bool written = settings::RunWriteSteps(stack.exchange, input.adapter, steps, &failure,
                                                 stack.progress.stepHook(QStringLiteral("writing")));
    stack.progress.clear();
    const qsizetype accepted = written ? commands.size() : failure.command - 1;
    for (qsizetype i = 0; i < accepted; ++i)
        std::printf("%s ok\n", withoutPrefix(commands.at(i)).toLatin1().constData());
    if (written && options.changed)
        reportUnchanged(input.plan.writes.size() - toWrite.size());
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
                         qPrintable(settings::registerName(toWrite.at(accepted - 1).key)), qPrintable(input.name),
                         toWrite.at(accepted - 1).line, static_cast<long long>(accepted));
        stack.serial.closePort();
        hold.endIfCaught(); // a calling shell sees the command ended by the signal
    }
    if (!written) {
        const int line = toWrite.at(failure.command - 1).line;
        std::fprintf(stderr,
                     "ravonelctl: %s line %d: writing %s failed (%s): %s; "
                     "the %lld registers before it stay written, the rest were not sent\n",
                     qPrintable(input.name), line, qPrintable(failure.reg), qPrintable(failure.line),
                     qPrintable(link::describeExchangeFailure(failure.exchange)), static_cast<long long>(accepted));
        stack.reportLineFindings();
        return exitFailed;
    }
    return 0;
}

} // namespace ravonel::cli

/*
 * Runs one command on several adapters at once by starting this same program once per device, each
 * process with a single --device or --port. An irreversible command is confirmed here for all of
 * them, and standard input is read here once and handed to each. While the processes run, an event
 * loop collects their output and passes signals on. As each one ends, its output is prefixed with
 * the device, saved as a listing or put into the JSON entries, and the exit codes are merged at
 * the end.
 */
#include "cli/several_adapters.h"
#include "cli/irreversible_confirmation.h"
#include "cli/command_clock.h"
#include "cli/json_output.h"
#include "cli/settings_input.h"
#include "cli/standard_output.h"
#include "link/printable_text.h"
#include "link/signal_hold.h"
#include "link/state_folder.h"
#include "link/whole_file.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>
#include <unistd.h>

namespace ravonel::cli {

namespace {
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

struct Adapter {
    QString device; // the path, as messages name it
    int port = 0;   // the COM number given with --port; 0 for --device
    QStringList args;
    std::unique_ptr<QProcess> process;
    QByteArray out;
    QByteArray err;
    // Stays -1 until report fills it in.
    int exitCode = -1;
    QString file; // read --output-dir: the listing written
};

// The command line of one adapter's process: the same command and options,
// one device, the question already answered.
QStringList argumentsFor(const CliOptions& options, const QStringList& device, bool answered, bool listing)
{
    // The single device goes in with the options before the command, in place of the whole list
    // given by the user.
    QStringList args = options.comArgs + device;
    args << options.command;
    // With an output folder the process must print the plain listing that goes into the file, so
    // --json is withheld from it and applies only to the document made here.
    for (const QString& option : options.commandOptions)
        if (!(listing && option == QLatin1String("--json")))
            args << option;
    if (answered && !args.contains(QLatin1String("--yes")))
        args << QStringLiteral("--yes");
    // The "--" keeps an argument that starts with a dash from being taken as an option.
    return args << QStringLiteral("--") << options.rest;
}

std::vector<Adapter> adaptersOf(const CliOptions& options, bool answered)
{
    const bool listing = !options.outputDir.isEmpty();
    std::vector<Adapter> adapters;
    for (const QString& path : options.devices) {
        Adapter adapter;
        adapter.device = path;
        adapter.args = argumentsFor(options, {QStringLiteral("--device"), path}, answered, listing);
        adapters.push_back(std::move(adapter));
    }
    for (const int port : options.ports) {
        Adapter adapter;
        adapter.device = options.portMap.pathFor(port);
        adapter.port = port;
        adapter.args = argumentsFor(options, {QStringLiteral("--port"), QString::number(port)}, answered, listing);
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

// "COM1 (/dev/ttyUSB0), /dev/ttyUSB1": every port at stake, for the question.
QString portsAtStake(const std::vector<Adapter>& adapters)
{
    QStringList named;
    // An adapter given with --device has port 0 and is named by its path alone.
    for (const Adapter& adapter : adapters)
        named << (adapter.port ? QStringLiteral("COM%1 (%2)").arg(adapter.port).arg(link::printable(adapter.device))
                               : link::printable(adapter.device));
    return named.join(QStringLiteral(", "));
}


// Each line of a process's output with the adapter's device in front: the
// program's name stays first on standard error.
QByteArray prefixed(const QByteArray& bytes, const QString& device, bool errors)
{
    const QByteArray name = link::printable(device).toUtf8() + ": ";
    static const QByteArray program("ravonelctl: ");
    QByteArray text;
    // A final newline makes split return an empty last piece, which is skipped here; blank lines
    // in the output are dropped the same way.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        // For /dev/ttyUSB0, "ravonelctl: no answer" becomes "ravonelctl: /dev/ttyUSB0: no answer".
        // A line without the program's name just gets the device in front.
        if (errors && line.startsWith(program))
            text += program + name + line.mid(program.size()) + '\n';
        else
            text += name + line + '\n';
    }
    return text;
}

bool writeListing(const CliOptions& options, Adapter& adapter)
{
    const link::FileWrite write =
        link::writeWholeFile(QDir(options.outputDir).filePath(listingNameFor(adapter.device)), adapter.out);
    if (!write.written) {
        sayError(QStringLiteral("%1: %2 could not be written: %3")
                     .arg(link::printable(adapter.device), link::printable(write.path), write.reason));
        return false;
    }
    adapter.file = write.path;
    return true;
}

// What one adapter's process left, once it has ended: its lines prefixed
// (or its listing in a file) and, under --json, its entry.
void report(const CliOptions& options, Adapter& adapter, QJsonArray& entries)
{
    // Called once per adapter, from the finished handler or, if the process never started, from
    // the error handler.
    const QProcess& process = *adapter.process;
    if (process.error() == QProcess::FailedToStart) {
        adapter.err += "ravonelctl: " + process.errorString().toUtf8() + '\n';
        adapter.exitCode = exitFailed;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        // A process ended by a signal: its number is the exit code QProcess gives.
        adapter.exitCode = 128 + process.exitCode();
        adapter.err += "ravonelctl: ended by " + link::signalName(process.exitCode()) + '\n';
    } else {
        adapter.exitCode = process.exitCode();
    }
    // Comes before the JSON entry is built, so that a listing that could not be written shows
    // there as exit code 1 with a null file. A process that failed leaves no listing.
    if (!options.outputDir.isEmpty() && adapter.exitCode == 0 && !writeListing(options, adapter))
        adapter.exitCode = exitFailed;
    if (options.json) {
        // Output that is not a JSON object, such as a plain listing or nothing at all, gives a
        // null document in the entry.
        const QJsonDocument document = QJsonDocument::fromJson(adapter.out);
        entries.append(QJsonObject{
            {QStringLiteral("device"), adapter.device},
            {QStringLiteral("port"), adapter.port ? QJsonValue(adapter.port) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("exitCode"), adapter.exitCode},
            {QStringLiteral("file"), adapter.file.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(adapter.file)},
            {QStringLiteral("document"), document.isObject() ? QJsonValue(document.object()) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("messages"), QJsonArray::fromStringList(QString::fromUtf8(adapter.err).split(u'\n', Qt::SkipEmptyParts))},
        });
    }
    const QByteArray err = prefixed(adapter.err, adapter.device, true);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    // Output that did not get out (a full disk, a closed pipe) fails the adapter.
    if (!options.json && options.outputDir.isEmpty() && !writeOut(prefixed(adapter.out, adapter.device, false)))
        adapter.exitCode = exitFailed;
}

// Starts every process and waits for them all, passing on any signal that
// arrives meanwhile.
void runAll(const CliOptions& options, std::vector<Adapter>& adapters, const QByteArray& input, link::SignalHold& hold,
            QJsonArray& entries)
{
    QEventLoop loop;
    // Counts the processes not yet reported; whichever handler brings it to 0 ends the loop.
    qsizetype running = qsizetype(adapters.size());
    // The handlers keep references into this vector, so it must not grow or be reordered until the
    // loop has ended.
    for (Adapter& adapter : adapters) {
        adapter.process = std::make_unique<QProcess>();
        QProcess& process = *adapter.process;
        // A process group of its own: a signal reaches it once, through this one.
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop,
                         [&adapter] { adapter.out += adapter.process->readAllStandardOutput(); });
        QObject::connect(&process, &QProcess::readyReadStandardError, &loop,
                         [&adapter] { adapter.err += adapter.process->readAllStandardError(); });
        QObject::connect(&process, &QProcess::finished, &loop, [&, a = &adapter] {
            // Takes what is still buffered before the report, or the last lines could be lost.
            a->out += a->process->readAllStandardOutput();
            a->err += a->process->readAllStandardError();
            report(options, *a, entries);
            if (--running == 0)
                loop.quit();
        });
        QObject::connect(&process, &QProcess::errorOccurred, &loop, [&, a = &adapter](QProcess::ProcessError error) {
            // Other errors, such as a crash, are followed by finished. Reporting them here too
            // would count the adapter twice and end the loop while others still run.
            if (error != QProcess::FailedToStart)
                return;
            report(options, *a, entries);
            if (--running == 0)
                loop.quit();
        });
        process.start(QCoreApplication::applicationFilePath(), adapter.args);
        // The bytes are buffered by QProcess, and closing the channel takes effect once they are
        // written. With empty input the process sees the end of its standard input at once.
        process.write(input);
        process.closeWriteChannel();
    }
    int passedOn = 0;
    QTimer watch;
    // The held signal is looked for every 50 ms, since the processes sit in their own groups and a
    // Ctrl-C at the terminal does not reach them. passedOn keeps the same signal from being sent
    // again at each tick.
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        const int signo = hold.caught();
        if (signo == 0 || signo == passedOn)
            return;
        passedOn = signo;
        // The state check matters beyond saving a call: processId() is 0 for a process that is not
        // running, and kill with 0 would signal this program's own group.
        for (Adapter& adapter : adapters)
            if (adapter.process->state() != QProcess::NotRunning)
                ::kill(pid_t(adapter.process->processId()), signo);
    });
    watch.start(50);
    // A process that fails to start may be reported before the loop runs, and quit has no effect
    // then. If all failed that way, exec would never return.
    if (running > 0)
        loop.exec();
}
} // namespace

bool parsePortList(const QString& text, QList<int>& ports, QString& error)
{
    // One digit or a range of two: "1-4,7" gives 1, 2, 3, 4 and 7. An empty item, as in "1,", does
    // not match and is refused.
    static const QRegularExpression item(QStringLiteral("^([1-9])(?:-([1-9]))?$"));
    for (const QString& part : text.split(u',')) {
        const QRegularExpressionMatch match = item.match(part.trimmed());
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        // A range that runs backwards, such as 4-2, is refused as well. Ports from earlier items
        // are already in the list by then, so the list counts only when the result is true.
        if (!match.hasMatch() || last < first) {
            error = QStringLiteral("--port takes numbers from 1 to 9 and ranges of them (1-4,7)");
            return false;
        }
        for (int port = first; port <= last; ++port)
            ports.append(port);
    }
    return true;
}

bool runsOnSeveral(const CliOptions& options)
{
    // An output folder brings even a single adapter here, because the listing files are written
    // only on this path.
    return options.devices.size() + options.ports.size() > 1 || !options.outputDir.isEmpty();
}

QString listingNameFor(const QString& device)
{
    return link::deviceFileName(device) + QStringLiteral(".txt");
}

int runOnSeveral(const CliOptions& options)
{
    // Built without --yes at first, only to name the ports in the question. After the consent the
    // list is built again with --yes, as the processes have a pipe for standard input and could
    // not ask.
    std::vector<Adapter> adapters = adaptersOf(options, false);
    const std::optional<IrreversibleAsk> ask = irreversibleAsk(options, portsAtStake(adapters));
    if (ask && !confirmIrreversibleOn(options, ask->question, ask->action))
        return exitNothingSent;
    if (ask)
        adapters = adaptersOf(options, true);
    // A folder made here is private; one the user already has is left as it is.
    QString reason;
    // Comes after the question, so that a refusal leaves no new folder behind.
    if (!options.outputDir.isEmpty() && !QFileInfo(options.outputDir).isDir()
        && !link::makePrivateFolder(options.outputDir, &reason)) {
        sayError(QStringLiteral("the folder %1 cannot be made: %2")
                     .arg(link::printable(options.outputDir), link::printable(reason)));
        return exitUsage;
    }
    QByteArray input;
    // Standard input is read once for every adapter's process (apply -, diff -).
    if (options.rest.value(0) == QLatin1String("-")
        && !readSettingsInput(QStringLiteral("-"), QStringLiteral("standard input"), *makeCommandClock(), input))
        return exitUsage;

    link::SignalHold hold("ravonelctl: ");
    hold.hold();
    QJsonArray entries;
    runAll(options, adapters, input, hold, entries);

    int exitCode = 0;
    QStringList failed;
    for (const Adapter& adapter : std::as_const(adapters)) {
        // Codes above 2 count as 1, so a process ended by a signal does not hide a usage error: 0,
        // 130 and 2 merge to 2, while 0 and 130 merge to 1.
        exitCode = std::max(exitCode, adapter.exitCode > exitUsage ? exitFailed : adapter.exitCode);
        if (adapter.exitCode != 0)
            failed << link::printable(adapter.device);
    }
    if (!failed.isEmpty())
        sayError(QStringLiteral("%1 of %2 adapters did not succeed: %3")
                     .arg(failed.size())
                     .arg(qsizetype(adapters.size()))
                     .arg(failed.join(QStringLiteral(", "))));
    commandResult().insert(QStringLiteral("adapters"), entries);
    if (const int signo = hold.caught()) {
        if (options.json)
            finishDocument(options.command, 128 + signo);
        // Ending by a signal does not flush the stdio buffers, so the output collected so far has
        // to go out first.
        std::fflush(stdout);
        hold.endIfCaught();
    }
    return exitCode;
}

} // namespace ravonel::cli

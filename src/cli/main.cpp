#include "command_line/standard_descriptors.h"
#include "cli/cli_options.h"
#include "cli/json_output.h"
#include "link/clean_end.h"
#include "link/signal_hold.h"
#include "link/trace_file.h"
#include "shell/translation.h"
#include <cstdio>
#include <unistd.h>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    // Before anything opens a file: the port must never become descriptor 1.
    ravonel::command_line::openClosedStandardDescriptors();
    // A closed standard output or trace reader never ends a transfer half-way.
    ravonel::link::ignoreWriteFailureSignals();
    // SIGTERM, SIGHUP and SIGINT close the port and its lock before they end it.
    ravonel::link::installCleanEnd();
    // The command line is checked before any Qt application object exists.
    ravonel::cli::CliOptions options;
    QString error;
    const auto outcome = ravonel::cli::parseCliOptions(ravonel::command_line::argumentsOf(argc, argv), options, error);
    if (outcome == ravonel::command_line::Outcome::UsageError && ravonel::cli::asksForJson(ravonel::command_line::argumentsOf(argc, argv))) {
        ravonel::cli::recordError(error);
        ravonel::cli::finishDocument(ravonel::cli::knownCommand(options.command), ravonel::command_line::usageExitCode);
    }
    if (outcome != ravonel::command_line::Outcome::Run)
        return ravonel::command_line::finish(QStringLiteral("ravonelctl"), outcome, ravonel::command_line::helpText(ravonel::cli::cliInterface()), error);
    // A trace that cannot be opened is a mistake on the command line: said
    // before anything reaches the adapter.
    // Its warning never waits: standard error may be the reader that stalled.
    ravonel::link::TraceFile trace([](const QString& warning) {
        ravonel::link::NonBlockingOutput(STDERR_FILENO).write("ravonelctl: " + warning.toLocal8Bit() + '\n');
    });
    if (!options.tracePath.isEmpty()) {
        if (!trace.open(options.tracePath, "ravonelctl " RAVONEL_VERSION, &error)) {
            ravonel::cli::sayError(error);
            if (options.json)
                ravonel::cli::finishDocument(options.command, ravonel::command_line::usageExitCode);
            return ravonel::command_line::usageExitCode;
        }
        options.traceSink = trace.sink();
    }

    QCoreApplication app(argc, argv);
    // The command line speaks English, the desktop's captions included.
    ravonel::shell::installTranslations(ravonel::shell::Language::English);
    return ravonel::cli::runCommand(options);
}

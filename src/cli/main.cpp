#include "cli/cli_options.h"
#include "link/signal_hold.h"
#include "link/trace_file.h"
#include <cstdio>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    // A closed standard output or trace reader never ends a transfer half-way.
    ravonel::link::ignoreBrokenPipe();
    // The command line is checked before any Qt application object exists.
    ravonel::cli::CliOptions options;
    QString error;
    const auto outcome = ravonel::cli::parseCliOptions(ravonel::command_line::argumentsOf(argc, argv), options, error);
    if (outcome != ravonel::command_line::Outcome::Run)
        return ravonel::command_line::finish(QStringLiteral("ravonelctl"), outcome, ravonel::command_line::helpText(ravonel::cli::cliInterface()), error);
    // A trace that cannot be opened is a mistake on the command line: said
    // before anything reaches the adapter.
    ravonel::link::TraceFile trace([](const QString& warning) {
        std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(warning));
        std::fflush(stderr);
    });
    if (!options.tracePath.isEmpty()) {
        if (!trace.open(options.tracePath, "ravonelctl " RAVONEL_VERSION, &error)) {
            std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(error));
            return ravonel::command_line::usageExitCode;
        }
        options.traceSink = trace.sink();
    }

    QCoreApplication app(argc, argv);
    return ravonel::cli::runCommand(options);
}

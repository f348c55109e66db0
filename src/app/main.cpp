#include "app/app_options.h"
#include "app/demo_adapter.h"
#include "app/program_icon.h"
#include "app/windows.h"
#include "link/qt_serial_device.h"
#include "link/signal_hold.h"
#include "link/trace_file.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/qt_message_boxes.h"
#include "shell/translation.h"
#include <QApplication>
#include <cstdio>
#include <optional>

using namespace ravonel;

int main(int argc, char** argv)
{
    // The command line, the trace and the display are checked before
    // QApplication, which aborts without a display.
    app::AppOptions options;
    QString error;
    const auto outcome = app::parseAppOptions(command_line::argumentsOf(argc, argv), options, error);
    if (outcome != command_line::Outcome::Run)
        return command_line::finish(QStringLiteral("ravonel-setup"), outcome,
                                    command_line::helpText(app::appInterface()), error);
    // A trace whose reader left never ends the program half-way.
    link::ignoreBrokenPipe();
    link::TraceFile trace;
    if (!options.tracePath.isEmpty() && !trace.open(options.tracePath, "ravonel-setup " RAVONEL_VERSION, &error)) {
        std::fprintf(stderr, "ravonel-setup: %s\n", qPrintable(error));
        return command_line::usageExitCode;
    }
    if (const QString missing = app::missingDisplay(options.platform); !missing.isEmpty()) {
        std::fprintf(stderr, "ravonel-setup: %s\n", qPrintable(missing));
        return app::noDisplayExitCode;
    }
    std::optional<app::PlatformStartGuard> platformGuard(std::in_place);
    QApplication application(argc, argv);
    platformGuard.reset();
    QApplication::setApplicationName(QStringLiteral("ravonel-setup"));
    QApplication::setOrganizationName(QStringLiteral("ravonel"));
    QApplication::setDesktopFileName(QStringLiteral("ravonel-setup"));
    QApplication::setWindowIcon(app::programIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(help);

    shell::installTranslations(options.language.value_or(shell::desktopLanguage()));

    link::QtSerialDevice device;
    link::SystemClock clock;
    link::QtEventPump pump;
    shell::QtMessageBoxes messages;
    shell::HelpWindow help(shell::helpContents(app::windows()));
    shell::AppContext context(device, clock, pump, options.portMap, messages, help);
    context.windows = app::windows();
    if (trace.sink())
        context.serial.setTraceSink(trace.sink());

    std::unique_ptr<emulator::EmulatedAdapter> demo;
    if (options.demo) {
        demo = app::startDemoAdapter(error);
        if (!demo) {
            std::fprintf(stderr, "ravonel-setup: the emulated adapter did not start: %s\n", qPrintable(error));
            return 1;
        }
        // The port that start-up tries first leads to the emulated adapter.
        context.connection.loadPortChoice();
        context.serial.portMap().setPath(context.connection.comPortNumber, demo->slavePath());
    }

    shell::MainMenu menu(context);
    QObject::connect(&menu, &shell::MainMenu::ended, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!menu.connectToDevice())
        return 0;
    return application.exec();
}

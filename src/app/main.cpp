#include "app/app_options.h"
#include "app/demo_adapter.h"
#include "app/screens.h"
#include "link/qt_serial_device.h"
#include "link/signal_hold.h"
#include "link/trace_file.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/qt_message_boxes.h"
#include "shell/translation.h"
#include <QApplication>
#include <cstdio>
#include <cstring>

using namespace ravonel;

int main(int argc, char** argv)
{
    // --help and --version work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(app::usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ravonel-setup %s\n", RAVONEL_VERSION);
            return 0;
        }
    }

    // A trace whose reader left never ends the program half-way.
    link::ignoreBrokenPipe();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravonel-setup"));
    QApplication::setOrganizationName(QStringLiteral("ravonel"));
    QApplication::setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(help);

    QStringList args = application.arguments();
    app::AppOptions options;
    QString error;
    if (!app::parseAppOptions(args, options, error)) {
        std::fprintf(stderr, "ravonel-setup: %s\n", qPrintable(error));
        return 2;
    }
    if (args.size() > 1) {
        std::fprintf(stderr, "ravonel-setup: unknown argument %s; try --help\n", qPrintable(args.at(1)));
        return 2;
    }

    shell::loadJapaneseTranslation();

    link::QtSerialDevice device;
    link::SystemClock clock;
    link::QtEventPump pump;
    shell::QtMessageBoxes messages;
    shell::HelpWindow help;
    shell::AppContext context(device, clock, pump, options.portMap, messages, help);
    link::TraceFile trace;
    if (!options.tracePath.isEmpty()) {
        if (!trace.open(options.tracePath, "ravonel-setup " RAVONEL_VERSION, &error)) {
            std::fprintf(stderr, "ravonel-setup: %s\n", qPrintable(error));
            return 2;
        }
        context.serial.setTraceSink(trace.sink());
    }

    std::unique_ptr<emulator::EmulatedAdapter> demo;
    if (options.demo) {
        demo = app::startDemoAdapter(error);
        if (!demo) {
            std::fprintf(stderr, "ravonel-setup: the emulated adapter did not start: %s\n", qPrintable(error));
            return 1;
        }
        // The port that start-up tries first leads to the emulated adapter.
        context.connection.LoadPortChoice();
        context.serial.portMap().setPath(context.connection.comPortNumber, demo->slavePath());
    }

    shell::Main menu(context);
    app::registerScreens(menu);
    QObject::connect(&menu, &shell::Main::ended, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!menu.ConnectToDevice())
        return 0;
    return application.exec();
}

/*
 * Starts the settings program in two stages. Before QApplication exists, it parses the command
 * line, loads a settings file to edit, opens the trace and looks for a display, so a failure there
 * ends with a message and an exit status. Then it settles the language and builds one AppContext
 * that joins the device, port map, messages and window list for the main menu. The menu edits the
 * loaded file or connects to the adapter, and the event loop runs until the menu ends. These
 * objects live in main, so their declaration order decides which outlives which.
 */
#include "command_line/standard_descriptors.h"
#include "app/app_options.h"
#include "app/demo_adapter.h"
#include "app/font_check.h"
#include "app/program_icon.h"
#include "app/windows.h"
#include "settings_file_menu/file_loading.h"
#include "settings_file_menu/settings_file_actions.h"
#include "link/qt_serial_device.h"
#include "link/clean_end.h"
#include "link/signal_hold.h"
#include "link/trace_file.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "shell/qt_message_boxes.h"
#include "shell/translation.h"
#include "shell/window_entry.h"
#include "widgets/window_font.h"
#include <QApplication>
#include <QSessionManager>
#include <QFileInfo>
#include <cstdio>
#include <optional>

using namespace ravonel;

int main(int argc, char** argv)
{
    // Before anything opens a file: the port must never become descriptor 1.
    command_line::openClosedStandardDescriptors();
    // The command line, the settings file to edit, the trace and the display
    // are checked before QApplication, which aborts without a display.
    app::AppOptions options;
    QString error;
    const auto outcome = app::parseAppOptions(command_line::argumentsOf(argc, argv), options, error);
    if (outcome != command_line::Outcome::Run)
        return command_line::finish(QStringLiteral("ravonel-setup"), outcome,
                                    command_line::helpText(app::appInterface()), error);

    // A settings file to edit is checked before anything is shown.
    settings::DeviceSettings editedRecord;
    if (!options.editFile.isEmpty()) {
        settings::FileProblem problem;
        if (!settings_file_menu::loadEditableFile(options.editFile, editedRecord, problem)) {
            // A line number above 0 points into the file; otherwise the problem is reported for
            // the file as a whole.
            if (problem.line > 0)
                std::fprintf(stderr, "ravonel-setup: %s line %d: %s\n", qPrintable(options.editFile), problem.line,
                             qPrintable(problem.message));
            else
                std::fprintf(stderr, "ravonel-setup: %s: %s\n", qPrintable(options.editFile),
                             qPrintable(problem.message));
            return 2;
        }
    }

    // A trace whose reader left never ends the program half-way.
    link::ignoreWriteFailureSignals();
    // SIGTERM (a logout, kill), SIGHUP and SIGINT close the port and its lock
    // before they end the program.
    link::installCleanEnd();
    // Declared before the context, so it is destroyed after it: the context's serial port keeps a
    // pointer to this trace's sink.
    link::TraceFile trace;
    if (!options.tracePath.isEmpty() && !trace.open(options.tracePath, "ravonel-setup " RAVONEL_VERSION, &error)) {
        std::fprintf(stderr, "ravonel-setup: %s\n", qPrintable(error));
        return command_line::usageExitCode;
    }
    if (const QString missing = app::missingDisplay(options.platform); !missing.isEmpty()) {
        std::fprintf(stderr, "ravonel-setup: %s\n", qPrintable(missing));
        return app::noDisplayExitCode;
    }
    // Held in an optional so that it can cover just the QApplication constructor: reset() ends it
    // at once, without waiting for main to return.
    std::optional<app::PlatformStartGuard> platformGuard(std::in_place);
    QApplication application(argc, argv);
    platformGuard.reset();
    QApplication::setApplicationName(QStringLiteral("ravonel-setup"));
    QApplication::setOrganizationName(QStringLiteral("ravonel"));
    QApplication::setDesktopFileName(QStringLiteral("ravonel-setup"));
    QApplication::setWindowIcon(app::programIcon());
    // Closing the last window does not end the program; the menu's ended signal does, through the
    // connection made further down.
    QApplication::setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(help);

    QString fontNotice;
    // --language wins over the desktop's language, but the font check can still turn either into
    // English.
    const shell::Language language = app::languageWithFont(options.language.value_or(shell::desktopLanguage()),
                                                           widgets::japaneseFontInstalled(), fontNotice);
    if (!fontNotice.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(fontNotice));
    // Comes before the help and the windows are built, because texts looked up earlier would stay
    // untranslated.
    shell::installTranslations(language);

    // The context is given these objects, so they are declared first and destroyed after it.
    link::QtSerialDevice device;
    link::SystemClock clock;
    link::QtEventPump pump;
    shell::QtMessageBoxes messages;
    shell::HelpWindow help(shell::helpContents(app::windows()));
    shell::AppContext context(device, clock, pump, options.portMap, messages, help);
    context.windows = app::windows();
    context.settingsFileActions = settings_file_menu::settingsFileActions(context);
#ifdef RAVONEL_BUILD_TREE_RAVONELCTL
    // A ravonelctl beside this program is preferred; the build tree's path is set only when none
    // there can be executed.
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/ravonelctl")).isExecutable())
        context.transferProgram = QStringLiteral(RAVONEL_BUILD_TREE_RAVONELCTL);
#endif
    if (trace.sink()) {
        context.serial.setTraceSink(trace.sink());
        context.tracePath = options.tracePath;
    }

    std::unique_ptr<emulator::EmulatedAdapter> demo;
    if (options.demo) {
        demo = app::startDemoAdapter(error);
        if (!demo) {
            std::fprintf(stderr, "ravonel-setup: the emulated adapter did not start: %s\n", qPrintable(error));
            return 1;
        }
        // The port that start-up tries first leads to the emulated adapter.
        context.connection.loadPortChoice();
        // Only the chosen number is redirected, so the choice must be loaded first: with 3 stored,
        // port 3 leads to the emulated adapter and the other numbers keep their paths.
        context.serial.portMap().setPath(context.port(), demo->slavePath());
    }

    // The session ends (logout): the store question cannot be asked then;
    // the port and its lock are given back.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [&context](QSessionManager&) { context.serial.closePort(); });
    // A logout can run this handler as well as the one above, so closePort must bear being called
    // twice.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application,
                     [&context] { context.serial.closePort(); });

    const std::unique_ptr<shell::MainMenu> menu = shell::buildWindowAs<shell::MainMenu>(context, QStringLiteral("Main"), nullptr);
    // Queued because quit() has no effect before exec() runs; an end signalled while the menu is
    // still starting waits in the event queue instead of being lost.
    QObject::connect(menu.get(), &shell::MainMenu::ended, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    // With a file to edit, no adapter is looked for. Otherwise a connectToDevice that returns
    // false ends the program with status 0, before the event loop starts.
    if (!options.editFile.isEmpty())
        menu->startEditing(options.editFile, editedRecord);
    else if (!menu->connectToDevice())
        return 0;
    return application.exec();
}

/*
 * Defines the command line of the windowed setup program and turns it into an options struct. One
 * helper registers the options for both the interface description and the actual parse, so the two
 * cannot disagree about what is accepted. Parsing first lets the standard parser decide the
 * outcome, and only when that is to run does it check link options, language and settings file,
 * each of which can turn the outcome into a failure. Qt's own options are recognised here but left
 * for Qt to act on.
 */
#include "app/app_options.h"
#include "link/link_options.h"

namespace ravonel::app {

namespace {

const char* const usage = "[--com N=PATH]... [--demo] [--language ja|en] [--trace FILE] [SETTINGS-FILE]";

const char* const description =
    "The setup utility of the Ravonel ISDN terminal adapter. Qt's own options (-platform NAME, -geometry WxH, "
    "-style NAME, ...) are passed on to Qt. Without a display it says so and exits 1: ravonelctl works without "
    "one. With SETTINGS-FILE (a file that \"ravonelctl read\" printed) it edits that file with no adapter; a file "
    "that cannot be edited is refused with its line (exit 2). The manual page ravonel-setup(1) tells more.";

// The options Qt documents for QGuiApplication and QApplication, and those
// of its X11 platform (Qt 6); those with a value take the next argument.
// They are left in argv for QApplication, which takes them from there.
struct QtOption {
    // Spelled without dashes, as QCommandLineOption expects names.
    const char* name;
    bool takesValue;
};

constexpr QtOption qtOptions[] = {
    // QGuiApplication
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true},
    {"reverse", false}, {"session", true},
    // QApplication
    {"style", true}, {"stylesheet", true}, {"widgetcount", false},
    // X11
    {"display", true}, {"geometry", true}, {"title", true}, {"icon", true}, {"name", true},
    {"nograb", false}, {"dograb", false}, {"sync", false}, {"visual", true}, {"cmap", false},
};

// This object and languageOption serve both to register the option and to look it up after
// parsing, so the name is written once.
const QCommandLineOption demoOption(QStringLiteral("demo"),
                                    QStringLiteral("Start an emulated adapter inside the program and connect to it; "
                                                   "what is stored in it survives a restart."));
const QCommandLineOption languageOption(QStringLiteral("language"),
                                        QStringLiteral("The language of the windows, Japanese or English; without it "
                                                       "Japanese on a Japanese or C/POSIX desktop, else English."),
                                        QStringLiteral("ja|en"));

void addAppOptions(command_line::StandardParser& standard, const link::LinkOptions& linkOptions)
{
    // -platform NAME as Qt writes it, not -p -l -a ...
    standard.parser().setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Relies on --com being the first link option: it is placed ahead of the program's own options
    // and the remaining ones follow them.
    const QList<QCommandLineOption> link = linkOptions.options();
    standard.addOption(link[0]); // --com
    standard.addOption(demoOption);
    standard.addOption(languageOption);
    standard.addOptions(link.mid(1));
    // Qt's options must be known to this parser, or it would reject them as unknown.
    for (const QtOption& qt : qtOptions) {
        QCommandLineOption option(QLatin1String(qt.name), QStringLiteral("Qt's own option."));
        // A value name is what makes the option take a value. Without it, "-platform offscreen"
        // would leave "offscreen" behind as a positional argument, to be mistaken for the settings
        // file.
        if (qt.takesValue)
            option.setValueName(QStringLiteral("VALUE"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        standard.parser().addOption(option);
    }
}

} // namespace

// Describes the interface without parsing anything; a temporary LinkOptions is enough to supply
// the option list.
command_line::ProgramInterface appInterface()
{
    command_line::StandardParser standard(QStringLiteral("ravonel-setup"));
    addAppOptions(standard, link::LinkOptions());
    return {QStringLiteral("ravonel-setup"), QLatin1String(usage), QLatin1String(description), {},
            standard.options()};
}

QStringList qtOptionNames()
{
    QStringList names;
    for (const QtOption& qt : qtOptions)
        names.append(QLatin1String(qt.name));
    return names;
}

// Fills options from args and returns what the program should do next. The checks run in a chain,
// so the first one that fails decides the message.
command_line::Outcome parseAppOptions(const QStringList& args, AppOptions& options, QString& error)
{
    command_line::StandardParser standard(QStringLiteral("ravonel-setup"));
    QCommandLineParser& parser = standard.parser();
    const link::LinkOptions linkOptions;
    addAppOptions(standard, linkOptions);
    command_line::Outcome outcome = standard.parse(args);
    if (outcome == command_line::Outcome::Run) {
        // The text take puts into error is handed on to standard.fail, because error itself is
        // overwritten at the end.
        if (!linkOptions.take(parser, options.portMap, options.tracePath, error))
            outcome = standard.fail(error);
        else if (parser.isSet(languageOption)
                 && !(options.language = shell::languageNamed(parser.value(languageOption))))
            outcome = standard.fail(
                QStringLiteral("unknown language '%1' (ja or en)").arg(parser.value(languageOption)));
        else if (parser.positionalArguments().size() > 1)
            outcome = standard.fail(
                QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().at(1)));
        else
            options.editFile = parser.positionalArguments().value(0);
    }
    // From here on the fields are filled whatever the outcome, so demo and the platform values are
    // set even after a usage error.
    options.demo = parser.isSet(demoOption);
    // Both names must stay in qtOptions as options with a value: QCommandLineParser warns about a
    // name it was never given and returns an empty string.
    options.platform.platform = parser.value(QStringLiteral("platform"));
    options.platform.display = parser.value(QStringLiteral("display"));
    error = standard.error();
    return outcome;
}

} // namespace ravonel::app

#include "app/app_options.h"
#include "link/link_options.h"

namespace ravonel::app {

const char* const usage =
    "Usage: ravonel-setup [--com N=PATH]... [--demo] [--language ja|en] [--trace FILE] [SETTINGS-FILE]\n"
    "\n"
    "The setup utility of the Ravonel ISDN terminal adapter. The manual page\n"
    "ravonel-setup(1) tells more. With SETTINGS-FILE (a file that\n"
    "\"ravonelctl read\" printed) it edits that file with no adapter; a file\n"
    "that cannot be edited is refused with its line (exit 2).\n"
    "\n"
    "Options:\n"
    "  --com N=PATH   use PATH as the device of COMN (N from 1 to 9); without\n"
    "                 it $RAVONEL_COM<N>, else the device chosen for COMN in\n"
    "                 the port choice window (remembered in\n"
    "                 ~/.config/ravonel/ravonel-setup.conf), else /dev/ttyS<N-1>\n"
    "  --demo         start an emulated adapter inside the program and connect\n"
    "                 to it; what is stored in it survives a restart\n"
    "  --language ja|en\n"
    "                 the language of the windows, Japanese or English; without\n"
    "                 it Japanese on a Japanese or C/POSIX desktop, else English\n"
    "  --trace FILE   append a trace of the serial traffic to FILE (also\n"
    "                 $RAVONEL_TRACE): attach it to a problem report. A FILE\n"
    "                 that cannot be opened is refused (exit 2)\n"
    "  -h, --help     show this text\n"
    "  -V, --version  show the version\n";

namespace {

// QApplication's own options; those with a value take the next argument.
struct QtOption {
    const char* name;
    bool takesValue;
};

constexpr QtOption qtOptions[] = {
    {"platform", true},    {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},   {"qwindowicon", true},   {"style", true},
    {"stylesheet", true},  {"session", true},            {"display", true},       {"reverse", false},
    {"widgetcount", false}, {"nograb", false},           {"dograb", false},       {"sync", false},
};

} // namespace

command_line::Outcome parseAppOptions(const QStringList& args, AppOptions& options, QString& error)
{
    command_line::StandardParser standard(QStringLiteral("ravonel-setup"));
    QCommandLineParser& parser = standard.parser();
    // -platform NAME as Qt writes it, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const link::LinkOptions linkOptions;
    linkOptions.addTo(parser);
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Start an emulated adapter."));
    parser.addOption(demo);
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("The language of the windows."),
                                      QStringLiteral("ja|en"));
    parser.addOption(language);
    for (const QtOption& qt : qtOptions) {
        QCommandLineOption option(QLatin1String(qt.name), QString());
        if (qt.takesValue)
            option.setValueName(QStringLiteral("VALUE"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    command_line::Outcome outcome = standard.parse(args);
    if (outcome == command_line::Outcome::Run) {
        if (!linkOptions.take(parser, options.portMap, options.tracePath, error))
            outcome = standard.fail(error);
        else if (parser.isSet(language) && !(options.language = shell::languageNamed(parser.value(language))))
            outcome = standard.fail(
                QStringLiteral("unknown language '%1' (ja or en)").arg(parser.value(language)));
        else if (parser.positionalArguments().size() > 1)
            outcome = standard.fail(
                QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().at(1)));
        else
            options.editFile = parser.positionalArguments().value(0);
    }
    options.demo = parser.isSet(demo);
    error = standard.error();
    return outcome;
}

} // namespace ravonel::app

// Prints the language the desktop program would speak ("ja" or "en") for
// this process's environment and command line, choosing as its main does.
#include "app/app_options.h"
#include "shell/language.h"
#include <QCoreApplication>
#include <cstdio>

using namespace ravonel;

int main(int argc, char** argv)
{
    app::AppOptions options;
    QString error;
    if (app::parseAppOptions(command_line::argumentsOf(argc, argv), options, error) != command_line::Outcome::Run)
        return 2;
    const QCoreApplication application(argc, argv);
    const shell::Language language = options.language.value_or(shell::desktopLanguage());
    std::printf("%s\n", qPrintable(shell::languageName(language)));
    return 0;
}

#include "cli/adapter_session.h"
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

bool confirmClearing(const CliOptions& options, const QString& question)
{
    if (options.assumeYes)
        return true;
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "ravonelctl: --clear asks first on a terminal; give --yes to clear without asking\n");
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", question.toUtf8().constData());
    std::fflush(stderr);
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}

bool writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ravonelctl: standard output could not be written\n");
        return false;
    }
    return true;
}

} // namespace ravonel::cli

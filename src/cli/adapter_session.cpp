/*
 * Asks for a yes before a command that cannot be undone, and writes a command's results to
 * standard output. Questions and errors go to standard error, which keeps standard output for data
 * alone.
 */
#include "cli/adapter_session.h"
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

bool confirmIrreversible(const CliOptions& options, const QString& question, const char* action)
{
    if (options.assumeYes)
        return true;
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr,
                     "ravonelctl: %s cannot be undone and asks first on a terminal; give --yes (or -y) to go ahead "
                     "without asking; nothing was sent\n",
                     action);
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", question.toUtf8().constData());
    std::fflush(stderr);
    char answer[16] = {};
    // End of input gives an empty answer, which counts as no. Case and surrounding spaces are
    // ignored, so " YES " passes.
    const QByteArray given = std::fgets(answer, sizeof answer, stdin) ? QByteArray(answer).trimmed().toLower()
                                                                     : QByteArray();
    if (given == "y" || given == "yes")
        return true;
    std::fprintf(stderr, "ravonelctl: %s cancelled; nothing was sent\n", action);
    return false;
}

bool writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // Output may be buffered, so a full disk can show only at the flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ravonelctl: standard output could not be written\n");
        return false;
    }
    return true;
}

} // namespace ravonel::cli

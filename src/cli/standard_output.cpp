/*
 * Puts bytes on standard output and turns a lost write into a result the caller can act on, with
 * failureSaid shared so that the message appears once per process.
 */
#include "cli/standard_output.h"
#include <cstdio>

namespace ravonel::cli {

namespace {
bool failureSaid = false;

void sayOutputFailed()
{
    if (!failureSaid)
        std::fprintf(stderr, "ravonelctl: standard output could not be written\n");
    failureSaid = true;
}
} // namespace

bool writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        sayOutputFailed();
        return false;
    }
    return true;
}

int finishOutput(int exitCode)
{
    // ferror stays set after an earlier failed write, so a loss counts here even when this flush
    // succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return exitCode;
    sayOutputFailed();
    return exitCode == 0 ? 1 : exitCode;
}

} // namespace ravonel::cli

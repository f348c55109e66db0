#include "cli/standard_output.h"
#include <cstdio>

namespace ravonel::cli {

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

/*
 * Gathers the bytes of a firmware image and works out from time stamps when the image counts as
 * finished, leaving the waiting itself to the caller.
 */
#include "emulator/download_session.h"

namespace ravonel::emulator {

DownloadSession::DownloadSession(Clock::time_point entered, int gapMs, int waitMs, qint64 interruptAfter)
    : entered_(entered), gap_(gapMs), wait_(waitMs), interruptAfter_(interruptAfter)
{
}

bool DownloadSession::take(QByteArrayView bytes, Clock::time_point now)
{
    if (bytes.isEmpty())
        return false;
    image_.append(bytes);
    lastByte_ = now;
    // With interruptAfter 100, chunks of 64 bytes give false at 64, true at 128 and false from
    // then on.
    if (interruptAfter_ > 0 && !interrupted_ && image_.size() >= interruptAfter_) {
        interrupted_ = true;
        return true;
    }
    return false;
}

std::optional<DownloadSession::Clock::time_point> DownloadSession::deadline() const
{
    if (lastByte_)
        return *lastByte_ + gap_;
    if (wait_.count() > 0)
        return entered_ + wait_;
    return std::nullopt;
}

} // namespace ravonel::emulator

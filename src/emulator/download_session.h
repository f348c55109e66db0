#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <chrono>
#include <optional>

namespace ravonel::emulator {

// The adapter in download mode: every byte received is part of the image
// until the line has been silent for the gap after the first byte. Before
// the first byte the adapter waits at most waitMs (0: for ever).
class DownloadSession {
public:
    using Clock = std::chrono::steady_clock;

    DownloadSession(Clock::time_point entered, int gapMs, int waitMs, qint64 interruptAfter);

    // Takes image bytes; true when the interrupting byte is due now.
    bool take(QByteArrayView bytes, Clock::time_point now);

    // When the session ends unless more bytes come; nothing when it waits for ever.
    std::optional<Clock::time_point> deadline() const;

    bool started() const { return lastByte_.has_value(); }
    bool interrupted() const { return interrupted_; }
    const QByteArray& image() const { return image_; }

private:
    Clock::time_point entered_;
    std::chrono::milliseconds gap_;
    std::chrono::milliseconds wait_;
    qint64 interruptAfter_;
    std::optional<Clock::time_point> lastByte_;
    bool interrupted_ = false;
    QByteArray image_;
};

} // namespace ravonel::emulator

#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>

namespace ravonel::link {

// How long a reader (a FIFO, a pipe, a terminal held by Ctrl-S) may take
// nothing before what waits for it is given up rather than holding the
// program.
constexpr int stalledReaderMs = 2000;

// Output that never waits: what the descriptor does not take at once waits
// in a small queue and goes with the next write; once the reader has taken
// nothing for stalledReaderMs the queue is dropped (the line is cut short)
// and the reader is given up. A regular file is written as usual.
//
// A terminal or pipe is reopened through /proc/self/fd with O_NONBLOCK, so
// that the flag stays on this program's own open file and never reaches the
// shell that shares the terminal. A socket, which cannot be reopened, is
// offered only what poll says it takes.
class NonBlockingOutput {
public:
    static constexpr qsizetype queueLimit = 64 * 1024;

    NonBlockingOutput() = default;
    // Writes to fd, which stays the caller's: it is neither closed nor changed.
    explicit NonBlockingOutput(int fd);
    ~NonBlockingOutput();
    NonBlockingOutput(const NonBlockingOutput&) = delete;
    NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

    // Queues text and writes what the reader takes now. False once the
    // output failed or was given up; later writes then do nothing.
    bool write(QByteArrayView text);
    // Writes what is queued, waiting for the reader at most what is left of
    // its stalledReaderMs; for the end of a program.
    void finish();
    bool failed() const { return failed_; }
    // Why it failed: an errno value, or 0 when the reader stalled.
    int failure() const { return failure_; }

private:
    void flush();

    int fd_ = -1;
    bool ownFd_ = false;
    bool socket_ = false;
    bool failed_ = false;
    int failure_ = 0;
    QByteArray queue_;
    QElapsedTimer sinceProgress_; // runs while something is queued
};

} // namespace ravonel::link

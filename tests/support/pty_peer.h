#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace ravonel::test {

// A small scripted device on the master side of a pseudo-terminal. The test
// opens slavePath() as its serial port. The peer keeps its own slave
// descriptor open so that the port can be closed and reopened without the
// peer seeing an end of file.
class PtyPeer {
public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    bool ok() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }

    // Called on the peer's thread with each line received up to its CR;
    // what it returns is written back at once.
    void setResponder(std::function<QByteArray(const QByteArray& line)> responder);
    // Writes bytes to the program now.
    void send(const QByteArray& bytes);
    // Closes the master: the program's next read or write fails.
    void hangUp();

    QByteArray received() const;
    // The line speed set on the slave when the last line arrived.
    int lastLineBaud() const { return lastLineBaud_; }
    int linesReceived() const { return lines_; }

private:
    void run();
    int currentBaud() const;

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    std::function<QByteArray(const QByteArray&)> responder_;
    mutable std::mutex mutex_;
    QByteArray received_;
    QByteArray partial_;
    std::atomic<int> lastLineBaud_{0};
    std::atomic<int> lines_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace ravonel::test

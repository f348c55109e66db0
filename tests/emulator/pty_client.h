#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ravonel::emulator::test {

// The program's side of the line, reduced to plain POSIX calls: opens the
// slave of a pseudo-terminal raw at a speed, writes bytes and reads them
// with a deadline.
class PtyClient {
public:
    explicit PtyClient(const QString& path, int baud = 115200);
    ~PtyClient();
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool setSpeed(int baud);
    bool write(QByteArrayView bytes);
    void close();

    // Reads until count bytes have come or timeoutMs has passed.
    QByteArray readCount(qsizetype count, int timeoutMs);
    // Reads until no byte has come for quietMs.
    QByteArray readUntilQuiet(int quietMs);
    // True when the line reports a hang-up or a read error within timeoutMs.
    bool hungUp(int timeoutMs);

private:
    // Waits up to timeoutMs for input; appends it. False when nothing came.
    bool readSome(QByteArray& into, int timeoutMs);

    int fd_ = -1;
};

} // namespace ravonel::emulator::test

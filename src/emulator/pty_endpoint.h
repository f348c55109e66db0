#pragma once
#include <QByteArrayView>
#include <QString>

namespace ravonel::emulator {

// The master side of a pseudo-terminal, with the adapter's own descriptor of
// the slave held open so that the program may close and reopen the slave
// without the master seeing an end of file. The slave starts raw.
class PtyEndpoint {
public:
    PtyEndpoint() = default;
    ~PtyEndpoint();
    PtyEndpoint(const PtyEndpoint&) = delete;
    PtyEndpoint& operator=(const PtyEndpoint&) = delete;

    bool open(QString* error);
    // Closes both descriptors: the program's side is hung up.
    void close();

    int master() const { return master_; }
    int slave() const { return slave_; }
    QString slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};

// Writes every byte to a non-blocking fd, waiting while it is full. Gives up
// (false) when the write fails or wakeFd becomes readable.
bool writeAll(int fd, QByteArrayView bytes, int wakeFd);

} // namespace ravonel::emulator

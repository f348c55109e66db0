#include "link/qt_serial_device.h"
#include "link/clean_end.h"
#include "link/line_speed.h"
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace ravonel::link {

QtSerialDevice::QtSerialDevice() = default;

QtSerialDevice::~QtSerialDevice()
{
    close();
}

PortError QtSerialDevice::classifyOpenFailure(const QString& path) const
{
    if (!QFileInfo::exists(path))
        return PortError::NoSuchDevice;
    const QByteArray native = QFile::encodeName(path);
    if (::access(native.constData(), R_OK | W_OK) != 0)
        return errno == EACCES || errno == EPERM ? PortError::PermissionDenied : PortError::NoSuchDevice;
    switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
        return PortError::NoSuchDevice;
    case QSerialPort::PermissionError: // we may open it, so somebody holds the lock
    case QSerialPort::OpenError:
        return PortError::Busy;
    case QSerialPort::UnsupportedOperationError:
        return PortError::NotATerminal;
    default:
        return QFileInfo(path).isFile() || QFileInfo(path).isDir() ? PortError::NotATerminal
                                                                    : PortError::SettingsRejected;
    }
}

PortError QtSerialDevice::open(const QString& givenPath)
{
    close();
    // QSerialPort reads a name without a leading "/" as one under /dev.
    const QString path = QFileInfo(givenPath).absoluteFilePath();
    port_.setPortName(path);
    if (!QFileInfo::exists(path)) {
        lastError_ = PortError::NoSuchDevice;
        return lastError_;
    }
    // A lock file names who holds the port; one that no running process
    // holds is removed, as QSerialPort would, or named when it cannot be.
    // One that is no regular file (a FIFO would hold QSerialPort's reading
    // of it for ever) is named and left alone.
    lastLock_ = readPortLock(path);
    if (lastLock_.exists && lastLock_.running) {
        lastError_ = PortError::Busy;
        return lastError_;
    }
    if (!lastLock_.notAFile.isEmpty() || (lastLock_.stale() && !removeStaleLock(lastLock_))) {
        lastError_ = PortError::StaleLock;
        return lastError_;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = classifyOpenFailure(path);
        if (lastError_ == PortError::Busy)
            lastLock_ = readPortLock(path);
        port_.clearError();
        return lastError_;
    }
    lastLock_ = {};
    lastError_ = PortError::None;
    registerOpenPort(static_cast<int>(port_.handle()), portLockFile(path));
    return lastError_;
}

bool QtSerialDevice::isOpen() const
{
    return port_.isOpen();
}

bool QtSerialDevice::configure(int inputQueue, int /*outputQueue: the kernel's own*/)
{
    if (!port_.isOpen())
        return false;
    port_.setReadBufferSize(inputQueue);
    const bool framed = port_.setDataBits(QSerialPort::Data8) && port_.setParity(QSerialPort::NoParity)
        && port_.setStopBits(QSerialPort::OneStop) && port_.setFlowControl(QSerialPort::HardwareControl);
    // A pseudo-terminal has no modem lines; DTR that cannot be raised there
    // must not make the port unusable.
    port_.setDataTerminalReady(true);
    port_.clearError();
    if (!framed)
        lastError_ = PortError::SettingsRejected;
    return framed;
}

bool QtSerialDevice::setBaudRate(int rate)
{
    if (!port_.isOpen())
        return false;
    const bool ok = port_.setBaudRate(rate);
    port_.clearError();
    if (!ok) {
        lastError_ = PortError::SettingsRejected;
        return false;
    }
    // A driver takes a speed its clock cannot make without an error and keeps
    // the one it had; only reading it back tells.
    const int taken = lineSpeedOf(descriptor());
    if (taken != rate) {
        lastError_ = taken < 0 ? PortError::SettingsRejected : PortError::SpeedRefused;
        return false;
    }
    return true;
}

int QtSerialDevice::lineSpeed()
{
    return port_.isOpen() ? std::max(lineSpeedOf(descriptor()), 0) : 0;
}

std::optional<ModemLines> QtSerialDevice::modemLines()
{
    int bits = 0;
    if (!port_.isOpen() || ::ioctl(descriptor(), TIOCMGET, &bits) != 0)
        return std::nullopt;
    return ModemLines{.cts = (bits & TIOCM_CTS) != 0,
                      .dsr = (bits & TIOCM_DSR) != 0,
                      .cd = (bits & TIOCM_CD) != 0,
                      .dtr = (bits & TIOCM_DTR) != 0,
                      .rts = (bits & TIOCM_RTS) != 0};
}

bool QtSerialDevice::setWriteTimeouts(qint64 multiplierMs, qint64 constantMs)
{
    if (!port_.isOpen())
        return false;
    writeMultiplierMs_ = multiplierMs;
    writeConstantMs_ = constantMs;
    return true;
}

bool QtSerialDevice::setWriteStallLimit(qint64 stallMs)
{
    if (!port_.isOpen())
        return false;
    writeStallMs_ = std::max<qint64>(stallMs, 0);
    return true;
}

void QtSerialDevice::purgeReceive()
{
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Input);
        port_.clearError();
    }
}

bool QtSerialDevice::closeOnFatalError(PortError reason)
{
    const auto error = port_.error();
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError
        || error == QSerialPort::WriteError || !port_.isOpen()) {
        lastError_ = reason;
        close();
        return true;
    }
    port_.clearError();
    return false;
}

bool QtSerialDevice::write(const char* data, qint64 size)
{
    if (!port_.isOpen())
        return false;
    if (size == 0)
        return true;
    // Both values zero means no bound at all, as on the original platform.
    const qint64 bound = writeMultiplierMs_ * size + writeConstantMs_;
    QDeadlineTimer deadline(bound <= 0 ? QDeadlineTimer::Forever : QDeadlineTimer(bound));
    if (port_.write(data, size) != size) {
        port_.clear(QSerialPort::Output);
        closeOnFatalError(PortError::WriteFailed);
        lastError_ = PortError::WriteFailed;
        return false;
    }
    // Flow control may hold the bytes back; each byte that leaves restarts
    // the stall limit.
    auto stallDeadline = [this] {
        return writeStallMs_ > 0 ? QDeadlineTimer(writeStallMs_) : QDeadlineTimer(QDeadlineTimer::Forever);
    };
    QDeadlineTimer stall = stallDeadline();
    qint64 pending = port_.bytesToWrite();
    while (pending > 0) {
        const qint64 remaining = std::min(deadline, stall).remainingTime();
        const int wait = remaining < 0 ? -1 : static_cast<int>(std::min<qint64>(remaining, INT_MAX));
        const bool moved = remaining != 0 && port_.waitForBytesWritten(wait);
        const qint64 left = port_.bytesToWrite();
        if (left < pending) {
            pending = left;
            stall = stallDeadline();
            continue;
        }
        if (!moved || deadline.hasExpired() || stall.hasExpired()) {
            port_.clear(QSerialPort::Output); // nothing stale may go out later
            closeOnFatalError(PortError::WriteFailed);
            lastError_ = PortError::WriteFailed;
            return false;
        }
    }
    return true;
}

// The kernel's queue is looked at with TIOCOUTQ, then the transmitter itself
// (TIOCSERGETLSR: its FIFO and shift register empty, where the driver can
// tell); between looks the wait is about the time the queued bytes need at
// the line speed, so a drain costs a few wake-ups. A line that flow control
// holds never drains: the caller bounds the wait.
qint64 QtSerialDevice::waitForDrain(int waitMs)
{
    if (!port_.isOpen())
        return -1;
    constexpr int maxNapUs = 20000;
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        int queued = 0;
        if (::ioctl(descriptor(), TIOCOUTQ, &queued) != 0) {
            lastError_ = PortError::WriteFailed;
            close();
            return -1;
        }
        // The FIFO and the shift register count as one byte still to go.
        unsigned int lineStatus = 0;
        if (queued == 0 && ::ioctl(descriptor(), TIOCSERGETLSR, &lineStatus) == 0 && !(lineStatus & TIOCSER_TEMT))
            queued = 1;
        const qint64 left = deadline.remainingTimeNSecs() / 1000;
        if (queued == 0 || left <= 0)
            return queued;
        const qint32 rate = std::max<qint32>(port_.baudRate(), 1);
        const qint64 lineUs = static_cast<qint64>(queued) * 10 * 1000000 / rate;
        QThread::usleep(static_cast<unsigned long>(std::clamp<qint64>(std::min(lineUs, left), 100, maxNapUs)));
    }
}

void QtSerialDevice::discardOutput()
{
    if (!port_.isOpen())
        return;
    port_.clear(QSerialPort::Output); // Qt's own buffer and the kernel's (TCOFLUSH)
    ::tcflush(static_cast<int>(port_.handle()), TCOFLUSH);
    port_.clearError();
}

PortDevice::ReadResult QtSerialDevice::readByte(char& byte, int waitMs)
{
    if (!port_.isOpen())
        return ReadResult::Failed;
    if (port_.bytesAvailable() == 0) {
        const bool ready = port_.waitForReadyRead(waitMs);
        if (closeOnFatalError(PortError::ReadFailed))
            return ReadResult::Failed;
        if (!ready && port_.bytesAvailable() == 0)
            return ReadResult::Nothing;
    }
    return port_.getChar(&byte) ? ReadResult::Byte : ReadResult::Nothing;
}

bool QtSerialDevice::inputWaiting()
{
    if (!port_.isOpen())
        return false;
    port_.clearError();
    if (port_.bytesAvailable() == 0) {
        port_.waitForReadyRead(0);
        if (closeOnFatalError(PortError::ReadFailed))
            return false;
    }
    return port_.bytesAvailable() > 0;
}

void QtSerialDevice::close()
{
    if (port_.isOpen()) {
        forgetOpenPort(descriptor());
        // QSerialPort puts back the settings it found at open, which have no
        // flow control: the serial core would then send whatever is still
        // queued, at the old speed. So nothing stays queued.
        discardOutput();
        ::ioctl(descriptor(), TIOCNXCL);
        port_.close();
    }
    port_.clearError();
}

} // namespace ravonel::link

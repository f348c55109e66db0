#pragma once
#include <QString>

namespace ravonel::cli {

// A block lock from the login manager (logind on the system bus) on sleep,
// shutdown, idle and the lid switch, held while a firmware transfer must
// not be cut. The lock is a descriptor that logind hands out: it lasts until
// release() or the end of this object, or of the process.
class SleepLock {
public:
    SleepLock() = default;
    ~SleepLock() { release(); }
    SleepLock(const SleepLock&) = delete;
    SleepLock& operator=(const SleepLock&) = delete;

    // Asks for the lock; why names the work in logind's list. False, with
    // the reason in error(), when there is no system bus, no login manager
    // or it refused: the caller warns once and goes on.
    bool take(const QString& why);
    void release();
    bool held() const { return fd_ >= 0; }
    const QString& error() const { return error_; }

private:
    int fd_ = -1;
    QString error_;
};

} // namespace ravonel::cli

#pragma once
#include <QString>

namespace ravonel::link {

// The lock file a serial port is held by while a program has it open
// ("LCK..ttyUSB0", in the folder QSerialPort chooses: /var/lock, that is
// /run/lock on Debian), as found on disk.
struct PortLock {
    QString file;     // the lock file's path; empty when no folder can hold one
    bool exists = false;
    qint64 pid = 0;   // the process named in it, 0 when it names none
    QString program;  // the program name written after the pid, if any
    QString owner;    // the user the file belongs to
    bool running = false; // the process named in it still runs
    QString notAFile; // what it is when it is no regular file ("a FIFO", "a directory", "a symbolic link")

    // A lock file that no running process holds: the process it names no
    // longer runs, or it names none (garbage, empty, a negative pid).
    bool stale() const { return exists && notAFile.isEmpty() && !running; }
};

// The lock file of the device at devicePath. A build with tests takes the
// folder from RAVONEL_TEST_LOCK_DIR when it is set, so a test can put locks
// where it likes; the package always uses the system's.
QString portLockFile(const QString& devicePath);

// What the lock file of devicePath says, read without waiting (at most the
// first few hundred bytes of a regular file; anything else, a symbolic link
// included, is named by what it is and never opened).
PortLock readPortLock(const QString& devicePath);

// Removes a stale lock as QSerialPort would; false when it stays (another
// user's file in the sticky lock folder).
bool removeStaleLock(const PortLock& lock);

// A sentence for ravonelctl naming the lock: the process that holds the port
// (pid, program), or a stale lock or one that is no file with its path,
// owner and the remedy. Empty when there is no lock file.
QString describePortLock(const PortLock& lock);

} // namespace ravonel::link

#pragma once
#include <QString>

namespace ravonel::link {

// Lets SIGTERM, SIGHUP and SIGINT end the program cleanly wherever it waits:
// the open serial port is closed and its lock file removed, then the program
// ends by the signal. A signal the program was started with ignored (nohup)
// stays ignored. SignalHold takes these signals over while a transfer or a
// series of writes runs and gives them back afterwards. Called once, early
// in main.
void installCleanEnd();

// The port the handler closes: its descriptor and the lock file the program
// holds for it (QtSerialDevice registers them once the port is open).
void registerOpenPort(int fd, const QString& lockFile);
// Forgets the port with descriptor fd, which is being closed.
void forgetOpenPort(int fd);

} // namespace ravonel::link

/*
 * Asks logind over the system bus for an inhibitor and keeps the descriptor it hands back as the
 * lock. take() passes through connection, call, reply and duplicate in turn, and a failure at one
 * of them leaves its reason in error_ and nothing held. release() closes the descriptor, which
 * ends the lock.
 */
#include "cli/sleep_lock.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <fcntl.h>
#include <unistd.h>

namespace ravonel::cli {

namespace {
// A login manager that does not answer in this time is taken as absent.
constexpr int answerTimeoutMs = 5000;
} // namespace

bool SleepLock::take(const QString& why)
{
    // An earlier lock is dropped first, so a second take() neither leaks its descriptor nor leaves
    // held() true after a failure.
    release();
    error_.clear();
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        const QString reason = bus.lastError().message();
        error_ = reason.isEmpty() ? QStringLiteral("no system bus") : QStringLiteral("no system bus: ") + reason;
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:shutdown:idle:handle-lid-switch") << QStringLiteral("ravonelctl") << why
         << QStringLiteral("block");
    const QDBusMessage reply = bus.call(call, QDBus::Block, answerTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        error_ = reply.errorMessage().isEmpty() ? QStringLiteral("the login manager did not answer")
                                                : reply.errorMessage();
        return false;
    }
    const auto descriptor = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (!descriptor.isValid()) {
        error_ = QStringLiteral("the login manager gave no lock");
        return false;
    }
    // The reply's copy closes with it; this one is the lock.
    fd_ = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 3);
    // The minimum of 3 keeps the lock off the standard descriptors even when one of them is
    // closed, and close-on-exec keeps a program started later from holding it on.
    if (fd_ < 0) {
        error_ = QStringLiteral("the lock's descriptor could not be kept");
        return false;
    }
    return true;
}

void SleepLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace ravonel::cli

/*
 * Supplies real time and real pauses, and runs Qt's event loop on demand; without an application
 * object the pump does nothing.
 */
#include "link/clock.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QDeadlineTimer>

namespace ravonel::link {

double SystemClock::monotonicSeconds()
{
    return QDeadlineTimer::current().deadlineNSecs() / 1e9;
}

void SystemClock::sleepMs(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

void QtEventPump::processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void QtEventPump::keepWindowsAlive()
{
    // Clicks and keys are not lost: they stay queued until a later processEvents without this
    // flag.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ravonel::link

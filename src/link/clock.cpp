#include "link/clock.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTime>

namespace ravonel::link {

double SystemClock::secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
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
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ravonel::link

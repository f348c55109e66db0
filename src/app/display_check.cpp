/*
 * Checks before QApplication exists whether a requested platform has a display, then takes charge
 * of Qt's messages while QApplication is constructed. The guard's constructor installs
 * holdMessage, which queues messages in file-wide state and ends the process on a fatal one. The
 * destructor puts the earlier handler back and replays the queue through it.
 */
#include "app/display_check.h"
#include <QList>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace ravonel::app {

namespace {

bool platformHasDisplay(const QString& name, const PlatformRequest& request)
{
    if (name == QLatin1String("xcb"))
        return !request.display.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY");
    // The prefix also covers variants such as wayland-egl.
    if (name.startsWith(QLatin1String("wayland")))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return true;
}

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QList<HeldMessage> heldMessages;
QString firstPlatformComplaint;

[[noreturn]] void endWithoutWindows(const QString& reason)
{
    std::fprintf(stderr, "ravonel-setup: the windows cannot open: %s; ravonelctl works without a display\n",
                 qPrintable(reason));
    // _exit runs no destructors or exit handlers and flushes no stdio buffers, so the line is
    // flushed by hand.
    std::fflush(stderr);
    ::_exit(noDisplayExitCode);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QString category = QLatin1String(context.category ? context.category : "");
    // Qt aborts once the handler returns from a fatal message, so the process ends here. The
    // earliest qt.qpa complaint is preferred as the reason; the fatal text serves only when there
    // was none.
    if (type == QtFatalMsg)
        endWithoutWindows(firstPlatformComplaint.isEmpty() ? text.section(QLatin1Char('\n'), 0, 0)
                                                           : firstPlatformComplaint);
    if (firstPlatformComplaint.isEmpty() && category.startsWith(QLatin1String("qt.qpa")) && type != QtDebugMsg)
        firstPlatformComplaint = text.section(QLatin1Char('\n'), 0, 0);
    heldMessages.append({type, category, text});
}

} // namespace

QString missingDisplay(const PlatformRequest& request)
{
    QString platforms = request.platform;
    if (platforms.isEmpty())
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        platforms = QStringLiteral("wayland;xcb");
    // One usable platform is enough: for "wayland;xcb" with only DISPLAY set, wayland fails and
    // xcb succeeds. Plugin arguments after a colon are cut off before the name is compared.
    for (const QString& platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (platformHasDisplay(platform.section(QLatin1Char(':'), 0, 0).trimmed(), request))
            return {};
    return QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are not set); ravonelctl works without one");
}

PlatformStartGuard::PlatformStartGuard() : previous_(qInstallMessageHandler(holdMessage)) {}

PlatformStartGuard::~PlatformStartGuard()
{
    // The earlier handler must be back before the replay, or each message would land in
    // holdMessage again.
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : std::exchange(heldMessages, {})) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace ravonel::app

#pragma once
#include <QString>
#include <QtGlobal>

namespace ravonel::app {

// What the command line asks of Qt's platform: -platform NAME and -display
// NAME (X11), empty when not given.
struct PlatformRequest {
    QString platform;
    QString display;
};

// Why no window can open, in one line, or empty when the platform chosen
// (-platform, else $QT_QPA_PLATFORM, else Qt's X11 or Wayland) has a
// display ($DISPLAY or -display for X11, $WAYLAND_DISPLAY for Wayland) or
// needs none (offscreen, minimal, a frame buffer...).
QString missingDisplay(const PlatformRequest& request);

// While it lives, a fatal message from Qt (a platform plugin that cannot
// start: an X server that went away, an unknown -platform) ends the program
// with one line on standard error and exit status 1 instead of an abort and
// a core dump. Qt's other messages meanwhile are held and passed on when it
// ends.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

private:
    QtMessageHandler previous_;
};

// Exit status when the windows cannot open.
constexpr int noDisplayExitCode = 1;

} // namespace ravonel::app

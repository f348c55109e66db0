#include "widgets/window_scale.h"
#include "widgets/window_font.h"
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace ravonel::widgets {

namespace {
// The largest window: the body of the main menu and the screens, and room
// for a menu bar, a title bar and a frame.
constexpr QSize largestBody(563, 352);
constexpr QSize aroundBody(16, 80);
} // namespace

double windowScale()
{
    const double desktop = QGuiApplication::font().pointSizeF(); // -1 for a font given in pixels
    double scale = std::max(desktop / windowFontPoints, 1.0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - aroundBody;
        const double fits = std::min(double(room.width()) / largestBody.width(),
                                     double(room.height()) / largestBody.height());
        scale = std::min(scale, std::max(fits, 1.0));
    }
    return scale;
}

int scaled(int pixels)
{
    return int(std::lround(pixels * windowScale()));
}

QSize scaled(QSize pixels)
{
    return {scaled(pixels.width()), scaled(pixels.height())};
}

QRect scaled(QRect pixels)
{
    // Corners grown, so that rectangles side by side stay so.
    const QPoint topLeft(scaled(pixels.left()), scaled(pixels.top()));
    return {topLeft, QPoint(scaled(pixels.right() + 1), scaled(pixels.bottom() + 1)) - QPoint(1, 1)};
}

double scaledPoints(double points)
{
    return points * windowScale();
}

} // namespace ravonel::widgets

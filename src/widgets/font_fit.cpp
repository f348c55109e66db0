#include "widgets/font_fit.h"
#include "widgets/window_scale.h"
#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace ravonel::widgets {

namespace {

constexpr double pointSizeStep = 0.5;
constexpr double smallestTextPointSize = 7.0;
constexpr double smallestAreaPointSize = 6.0;

// Whether the area, as the window's layout sizes it now, holds the minimum
// size of its own layout. Every layout in the area keeps the sizes it last
// worked out until it is told that they changed.
bool layoutFits(QWidget* area)
{
    if (QLayout* outer = area->window()->layout()) {
        outer->invalidate();
        outer->activate();
    }
    QLayout* own = area->layout();
    if (!own)
        return true;
    for (QLayout* layout : area->findChildren<QLayout*>())
        layout->invalidate();
    const QSize needed = own->totalMinimumSize();
    return needed.width() <= area->width() && needed.height() <= area->height();
}

// Places every widget of the area anew, outer layouts first, also where a
// widget's own size did not change.
void placeAnew(QWidget* area)
{
    for (QLayout* layout : area->findChildren<QLayout*>())
        layout->activate();
}

QString shownText(const QWidget* widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().remove(QLatin1Char('&'));
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

} // namespace

double largestFittingPointSize(double startPoints, double smallestPoints,
                               const std::function<bool(double pointSize)>& fitsAt)
{
    double size = startPoints;
    if (size <= 0)
        return size;
    while (size > smallestPoints && !fitsAt(size))
        size = std::max(size - pointSizeStep, smallestPoints);
    return size;
}

void fitTextToWidth(QWidget* widget, double pointSize, int horizontalPadding)
{
    const QString text = shownText(widget);
    const int room = widget->width() - horizontalPadding;
    QFont font = widget->font();
    const double fitting = largestFittingPointSize(scaledPoints(pointSize), smallestTextPointSize, [&](double size) {
        font.setPointSizeF(size);
        return QFontMetrics(font).horizontalAdvance(text) <= room;
    });
    font.setPointSizeF(fitting);
    widget->setFont(font);
}

void fitFontToArea(QWidget* part, QWidget* area)
{
    part->setFont(QFont()); // follow the area's font again
    QFont font = area->font();
    const double start = font.pointSizeF();
    largestFittingPointSize(start, smallestAreaPointSize, [&](double size) {
        if (size != start) {
            font.setPointSizeF(size);
            part->setFont(font);
        }
        return layoutFits(area);
    });
    placeAnew(area);
}

void setPointSize(QWidget* widget, double pointSize)
{
    QFont font = widget->font();
    font.setPointSizeF(scaledPoints(pointSize));
    widget->setFont(font);
}

} // namespace ravonel::widgets

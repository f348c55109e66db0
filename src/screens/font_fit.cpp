#include "screens/font_fit.h"
#include <QFont>
#include <QLayout>
#include <QWidget>

namespace ravonel::screens {

namespace {

constexpr double smallestPointSize = 6.0;
constexpr double pointSizeStep = 0.5;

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

} // namespace

void fitFontToArea(QWidget* part, QWidget* area)
{
    part->setFont(QFont()); // follow the area's font again
    QFont font = area->font();
    // A font given in pixels is left alone.
    for (double size = font.pointSizeF(); !layoutFits(area) && size > smallestPointSize && font.pointSizeF() > 0;) {
        size -= pointSizeStep;
        font.setPointSizeF(size);
        part->setFont(font);
    }
    placeAnew(area);
}

} // namespace ravonel::screens

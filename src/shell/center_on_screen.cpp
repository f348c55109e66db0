/*
 * Works out a centred position in pixels, keeps it inside one screen's rectangle and returns it in
 * twips, which centerOnScreen divides back into pixels for the move.
 */
#include "shell/center_on_screen.h"
#include "link/serial_link.h"
#include "widgets/twips.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ravonel::shell {

QPoint centeredTwips(const QRect& desktop, const QSize& formSize)
{
    const int left = desktop.left(), top = desktop.top();
    // These edges are exclusive: QRect::right() would give left + width - 1.
    const int right = left + desktop.width(), bottom = top + desktop.height();
    // The middle of a screen at the origin, moved to where this screen stands
    // (a second monitor beside the first starts at its width).
    int x = left + link::roundHalfEven(desktop.width() / 2.0 - formSize.width() / 2.0 - 1);
    // A desktop 1080 high and a form 401 high give 540 - 200.5 - 1 = 338.5, which rounds to the
    // even 338.
    int y = top + link::roundHalfEven(desktop.height() / 2.0 - formSize.height() / 2.0 - 1);
    if (x < left)
        x = left;
    if (x + formSize.width() > right)
        x = right - formSize.width();
    if (y + formSize.height() > bottom)
        y = bottom - formSize.height();
    // Checked last, so a form taller than the screen keeps its top edge in view.
    if (y < top)
        y = top;
    return {x * widgets::twipsPerPixel, y * widgets::twipsPerPixel};
}

void centerOnScreen(QWidget* form)
{
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint place = centeredTwips(screen->geometry(), form->frameGeometry().size());
    form->move(place.x() / widgets::twipsPerPixel, place.y() / widgets::twipsPerPixel);
}

void bringToForeground(QWidget* window)
{
    window->raise();
    window->activateWindow();
}

} // namespace ravonel::shell

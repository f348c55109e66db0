#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ravonel::shell {

// Where a window of formSize is put in the middle of desktop (the geometry of
// one screen, which need not start at 0, 0): the left and top in twips. Half
// pixels round to the even neighbour; the window is then kept on the screen.
QPoint centeredTwips(const QRect& desktop, const QSize& formSize);

// Places the window in the middle of the screen it is on.
void centerOnScreen(QWidget* form);

// Raises the window and gives it the focus.
void bringToForeground(QWidget* window);

} // namespace ravonel::shell

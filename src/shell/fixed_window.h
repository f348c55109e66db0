#pragma once
#include <QSize>
#include <Qt>

class QDialog;
class QString;
class QWidget;

// What the program's small fixed windows share: no control box, their
// designed size, and (the busy windows) one centred line of text.
namespace ravonel::shell {

inline constexpr Qt::WindowFlags fixedWithoutControlBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The window at its designed size (grown with the desktop's text), or
// larger where its contents (in the window's own font) need more room: a
// text is never cut.
void fixSize(QWidget* window, QSize designTwips);

// The window's one line "...中です．．．" in the window's own font, centred.
void busyLabel(QDialog* window, const QString& text, QSize designTwips);

} // namespace ravonel::shell

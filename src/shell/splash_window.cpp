#include "shell/splash_window.h"
#include "shell/center_on_screen.h"
#include "shell/fixed_window.h"
#include <QCloseEvent>

namespace ravonel::shell {

SplashWindow::SplashWindow() : QDialog(nullptr, fixedWithoutControlBox)
{
    setObjectName(QStringLiteral("KIDOU"));
    setWindowTitle(tr("Ravonel設定ユーティリティ"));
    busyLabel(this, tr("プログラムを起動中です．．．"), {3765, 585});
}

void SplashWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Also when it comes back for another port after a failed attempt.
    centerOnScreen(this);
    bringToForeground(this);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // Only the program closes the splash (with hide()); the user cannot.
    event->ignore();
}

} // namespace ravonel::shell

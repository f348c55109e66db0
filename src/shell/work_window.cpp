/*
 * Runs one piece of work behind a modal window: run() opens the event loop, the first showEvent()
 * queues the work, and its end accepts the dialog.
 */
#include "shell/work_window.h"
#include "shell/center_on_screen.h"
#include "shell/fixed_window.h"
#include <QCloseEvent>
#include <QTimer>

namespace ravonel::shell {

WorkWindow::WorkWindow(QWidget* parent, Work work)
    : QDialog(parent, fixedWithoutControlBox), work_(std::move(work))
{
    setModal(true);
}

void WorkWindow::run()
{
    running_ = true;
    exec();
}

void WorkWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centerOnScreen(this);
    bringToForeground(this);
    // A show outside run() queues nothing, and started_ keeps a second show event from running the
    // work twice.
    if (!running_ || started_)
        return;
    started_ = true;
    // Runs once the window is on the screen, then ends the modal display.
    QTimer::singleShot(0, this, [this] {
        if (work_)
            work_(this);
        finished_ = true;
        accept();
    });
}

void WorkWindow::closeEvent(QCloseEvent* event)
{
    if (running_ && !finished_)
        event->ignore();
}

} // namespace ravonel::shell

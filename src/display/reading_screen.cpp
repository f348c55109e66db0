/*
 * Carries the steps shared by screens that read from the adapter: the queued read after opening,
 * the confirmation, the button row and the hold during a clearing. A derived constructor calls
 * makeButtonRow() first and readWhenOpened() afterwards, and supplies readOnOpen() and
 * clearInAdapter().
 */
#include "display/reading_screen.h"
#include "shell/message_boxes.h"
#include "widgets/window_scale.h"
#include "widgets/plain_controls.h"
#include <QHBoxLayout>
#include <QPushButton>

namespace ravonel::display {

ReadingScreen::ReadingScreen(shell::ScreenServices services, shell::AdapterCommands commands, shell::ScreenTraits traits,
                             QWidget* menu)
    : Screen(services, std::move(traits), menu), commands_(commands)
{
}

void ReadingScreen::showCommandError()
{
    shell::showCommandError(commands_, this);
}

void ReadingScreen::readWhenOpened(QList<QPushButton*> buttons)
{
    opening_.emplace(services().commBusy, std::move(buttons));
    // Queued, so it runs from the event loop after the derived constructor has finished; a direct
    // call would read before the screen is shown.
    QMetaObject::invokeMethod(this, &ReadingScreen::runOpeningRead, Qt::QueuedConnection);
}

void ReadingScreen::runOpeningRead()
{
    readOnOpen();
    // Released before the signal, so a receiver of openingEnded() already finds isOpening() false.
    opening_.reset();
    Q_EMIT openingEnded();
}

bool ReadingScreen::confirmClearing(const QString& text)
{
    return commands_.messages.show(this, tr("ｸﾘｱ"), text, shell::MessageStyle::OkCancelExclamation)
        == shell::MessageAnswer::Ok;
}

QHBoxLayout* ReadingScreen::makeButtonRow()
{
    clearButton_ = widgets::makeButton(QStringLiteral("Command1"), tr("クリア"));
    backButton_ = widgets::makeButton(QStringLiteral("Command2"), tr("戻る"));
    connect(clearButton_, &QPushButton::clicked, this, &ReadingScreen::clearInAdapter);
    connect(backButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : {clearButton_, backButton_}) {
        button->setMinimumSize(widgets::scaled(QSize(110, 30)));
        row->addWidget(button);
    }
    return row;
}

ReadingScreen::ClearingHold::ClearingHold(ReadingScreen& screen, QList<QPushButton*> buttons, QList<QWidget*> boxes)
    : busy_(screen.services().commBusy, std::move(buttons))
{
    for (QWidget* box : boxes) {
        box->setEnabled(false);
        boxes_.append(box);
    }
}

ReadingScreen::ClearingHold::~ClearingHold()
{
    // A box deleted during the hold has become null and is skipped. This body runs before busy_ is
    // destroyed, so the boxes are enabled before the guard ends.
    for (const QPointer<QWidget>& box : boxes_)
        if (box)
            box->setEnabled(true);
}

} // namespace ravonel::display

/*
 * Swaps a screen with its menu and back. openFromMenu() takes over the menu's position, the show
 * or activation event hides the menu, and closeEvent() either refuses or moves the menu to where
 * the screen stands and shows it again. The close box, Escape and closeWithoutQuestion() all pass
 * through closeEvent(), so the busy check holds for each of them.
 */
#include "shell/screen.h"
#include "shell/help_viewer.h"
#include "widgets/keyboard_rules.h"
#include "widgets/window_scale.h"
#include "widgets/window_font.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravonel::shell {

QWidget* fixedBodyBelow(QMenuBar* bar, QWidget* window)
{
    widgets::useWindowFont(window);
    auto* body = new QWidget(window);
    body->setObjectName(QStringLiteral("body"));
    body->setFixedSize(widgets::scaled(QSize(Screen::widthPixels, Screen::heightPixels)));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(bar);
    layout->addWidget(body);
    return body;
}

// menuBar_ must stay declared before body_, whose initialiser passes it to fixedBodyBelow().
Screen::Screen(ScreenServices services, ScreenTraits declared, QWidget* menu)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      services_(services), traits_(std::move(declared)), menu_(menu), menuBar_(new QMenuBar(this)),
      body_(fixedBodyBelow(menuBar_, this))
{
    setObjectName(traits_.name);
    setWindowTitle(traits_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    QAction* help = menuBar_->addAction(tr("ヘルプ(&H)"));
    help->setObjectName(traits_.helpMenuName);
    connect(help, &QAction::triggered, this, [this] { services_.help.showTopic(this, traits_.helpTopic); });
    layout()->activate();
}

void Screen::openFromMenu()
{
    if (menu_)
        move(menu_->pos());
    show();
    raise();
    activateWindow();
}

void Screen::growBodyToHoldItsLayout()
{
    QLayout* own = body_->layout();
    if (!own)
        return;
    own->activate();
    QSize needed = body_->size().expandedTo(own->totalMinimumSize());
    if (const QScreen* shownOn = screen()) {
        // The frame, the title and the menu bar around the body.
        const QSize around = frameGeometry().size() - body_->size() + QSize(16, 40);
        // The free desktop area caps the growth, but the body never shrinks: with 352 pixels now,
        // 500 needed and room for 300, the height becomes 300 and then 352 again.
        needed = needed.boundedTo(shownOn->availableGeometry().size() - around).expandedTo(body_->size());
    }
    body_->setFixedSize(needed);
    layout()->activate();
}

void Screen::closeWithoutQuestion()
{
    // The flag skips only confirmClose(). A busy screen still refuses, and the flag is then
    // cleared so that the next close by the user asks again.
    closingWithoutQuestion_ = true;
    if (!close())
        closingWithoutQuestion_ = false;
}

void Screen::setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
}

void Screen::hideMenu()
{
    if (menu_ && menu_->isVisible())
        menu_->hide();
}

bool Screen::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        hideMenu();
    return QDialog::event(e);
}

void Screen::closeEvent(QCloseEvent* e)
{
    if (traits_.refuseCloseWhileBusy && services_.commBusy) {
        e->ignore();
        return;
    }
    if (!closingWithoutQuestion_ && !confirmClose()) {
        e->ignore();
        return;
    }
    // menu_ is a QPointer, so a menu destroyed in the meantime reads as null and is skipped.
    if (menu_) {
        menu_->move(pos());
        menu_->show();
    }
    e->accept();
    afterClose();
}

void Screen::reject()
{
    // This relies on closeEvent() not calling QDialog's own version, which calls reject() and
    // would come back here.
    close();
}

void Screen::keyPressEvent(QKeyEvent* e)
{
    QWidget* focused = focusWidget();
    if (widgets::isEnterKey(e) && (qobject_cast<QLineEdit*>(focused) || qobject_cast<QComboBox*>(focused))) {
        focusNextChild();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Closing a screen can show another one that this round has already passed, so rounds repeat until
// one finds no visible screen. The limit of four also ends the loop when a busy screen keeps
// refusing to close.
void closeAllScreens()
{
    // A few rounds close them all.
    for (int round = 0; round < 4; ++round) {
        bool closedOne = false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (auto* screen = qobject_cast<Screen*>(window); screen && screen->isVisible()) {
                screen->closeWithoutQuestion();
                closedOne = true;
            }
        }
        if (!closedOne)
            return;
    }
}

} // namespace ravonel::shell

/*
 * Builds three small fixed-size dialogs: a splash, a port choice and a window that runs a piece of
 * work while it is shown. Each lays out its contents first and fixes its size last, then centres
 * itself and comes to the front whenever it is shown. The splash ignores attempts to close it, the
 * work window does so until its work is done, and the port choice reports through the value ask()
 * returns.
 */
#include "shell/small_windows.h"
#include "shell/center_on_screen.h"
#include "shell/help_window.h"
#include "shell/window_font.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace ravonel::shell {

namespace {
constexpr Qt::WindowFlags fixedWithoutControlBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The window at its designed size, or larger where its contents (in the
// window's own font) need more room: a text is never cut.
void fixSize(QWidget* window, QSize designTwips)
{
    // Width and height are compared separately, the larger of each winning. The size hint comes
    // from the layout, so this must be called after all contents are added. At the screens' ratio
    // of 15 twips to a pixel (8445 to 563), 3765 x 585 twips make 251 x 39 pixels.
    window->setFixedSize(QSize(twips(designTwips.width()), twips(designTwips.height())).expandedTo(window->sizeHint()));
}

// Creates the window's only layout and fixes its size, so it is called once for each window, with
// nothing left to add afterwards.
void busyLabel(QDialog* window, const QString& text, QSize designTwips)
{
    useWindowFont(window);
    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(windowFont(14.25));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->addWidget(label);
    fixSize(window, designTwips);
}
} // namespace

KIDOU::KIDOU() : QDialog(nullptr, fixedWithoutControlBox)
{
    setObjectName(QStringLiteral("KIDOU"));
    setWindowTitle(QStringLiteral("Ravonel設定ユーティリティ"));
    busyLabel(this, QStringLiteral("プログラムを起動中です．．．"), {3765, 585});
}

void KIDOU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Also when it comes back for another port after a failed attempt.
    CenterOnScreen(this);
    BringToForeground(this);
}

void KIDOU::closeEvent(QCloseEvent* event)
{
    // Only the program closes the splash (with hide()); the user cannot.
    event->ignore();
}

// The help viewer is captured as a plain pointer and must outlive this window. chosen_ starts as
// the failed port, the answer that stands when no button is pressed.
ComSel::ComSel(int failedPort, HelpViewer* help)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      options_(new QButtonGroup(this)), failedPort_(failedPort), chosen_(failedPort)
{
    if (help) {
        auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
        connect(helpKey, &QShortcut::activated, this, [this, help] { help->showContext(this, troubleshootingTopic); });
    }
    setObjectName(QStringLiteral("ComSel"));
    setWindowTitle(QStringLiteral("通信ﾎﾟｰﾄ選択"));
    useWindowFont(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(4);

    auto* hint1 = new QLabel(QStringLiteral("通信ﾎﾟｰﾄを変更し、「ＯＫ」を選択してください。"), this);
    hint1->setObjectName(QStringLiteral("Label1"));
    auto* hint2 = new QLabel(QStringLiteral("プログラムを終了する場合は「ｷｬﾝｾﾙ」を選択してください。"), this);
    hint2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(hint1);
    layout->addWidget(hint2);

    // Three columns of three, COM1 to COM3 in the first.
    auto* frame = new QGroupBox(QStringLiteral("通信ﾎﾟｰﾄ"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(24);
    // The button id k is the port number less one. For example k = 5 is COM6, at row 5 % 3 = 2 and
    // column 5 / 3 = 1.
    for (int k = 0; k < 9; ++k) {
        auto* option = new QRadioButton(QStringLiteral("COM%1").arg(k + 1), frame);
        option->setObjectName(QStringLiteral("Option_%1").arg(k));
        option->setAccessibleName(option->text());
        grid->addWidget(option, k % 3, k / 3);
        options_->addButton(option, k);
    }
    layout->addSpacing(4);
    layout->addWidget(frame);
    layout->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("ＯＫ"), this);
    ok->setObjectName(QStringLiteral("ComSel"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(60);
    buttons->addStretch(1);
    for (QPushButton* button : {ok, cancel}) {
        // Push buttons in a dialog are auto-default otherwise, and Enter could then press one that
        // does not have the focus.
        button->setAutoDefault(false);
        button->setMinimumSize(120, 30);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    fixSize(this, {4980, 3000});

    connect(ok, &QPushButton::clicked, this, [this] {
        // With no option checked the loop finds nothing, and chosen_ keeps the failed port.
        for (int k = 0; k < 9; ++k) {
            if (options_->button(k)->isChecked()) {
                chosen_ = k + 1;
                break;
            }
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Both buttons end with accept(); the 0 in chosen_, not the dialog's result code, is what
        // marks the cancel.
        chosen_ = 0;
        accept();
    });
    // A failed port outside 1 to 9 has no button, and the window then opens with nothing checked.
    if (QAbstractButton* failed = options_->button(failedPort_ - 1))
        failed->setChecked(true);
}

void ComSel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
    BringToForeground(this);
}

int ComSel::ask()
{
    // Set again for each call, so that closing the window does not return the choice of an earlier
    // call.
    chosen_ = failedPort_;
    exec();
    return chosen_;
}

INITIAL::INITIAL(QWidget* parent, std::function<void(QWidget* self)> work)
    : QDialog(parent, fixedWithoutControlBox), work_(std::move(work))
{
    setObjectName(QStringLiteral("INITIAL"));
    setWindowTitle(QStringLiteral("初期化"));
    setModal(true);
    busyLabel(this, QStringLiteral("データを初期化中です．．．"), {3795, 585});
}

void INITIAL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
    BringToForeground(this);
    // Another show event, after the window was hidden for instance, centres it again but must not
    // start the work a second time.
    if (started_)
        return;
    // Set before the timer is queued, so a show event arriving before the work begins cannot queue
    // it twice.
    started_ = true;
    // Runs once the window is on the screen, then ends the modal display.
    QTimer::singleShot(0, this, [this] {
        // Calling an empty std::function would throw; without work the window just closes.
        if (work_)
            work_(this);
        finished_ = true;
        accept();
    });
}

void INITIAL::closeEvent(QCloseEvent* event)
{
    // The work still uses this window as its parent, so a request to close is refused until
    // finished_ is set.
    if (!finished_)
        event->ignore();
}

} // namespace ravonel::shell

/*
 * Runs one firmware transfer behind a modal progress window. runTransfer() blocks in exec(); the
 * first show event queues transfer(), which loads the file, drives FirmwareTransfer and stores the
 * result in outcome_ for runTransfer() to return. The window is itself the observer, so stage and
 * block reports arrive as direct calls during transfer() and change the labels. started_ lets the
 * transfer begin once, and finished_ keeps the window open until it has ended.
 */
#include "update/dl_exe.h"
#include "shell/app_context.h"
#include "shell/center_on_screen.h"
#include "update/firmware_image.h"
#include "widgets/font_fit.h"
#include "widgets/twips.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace ravonel::update {

namespace {
constexpr int windowWidthTwips = 5985;
constexpr int windowHeightTwips = 2505;
constexpr double statusPointSize = 12;
constexpr double percentPointSize = 24;
} // namespace

DL_EXE::DL_EXE(shell::AppContext& context, QString path, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), context_(context),
      path_(std::move(path)), label4_(new QLabel(this)), label1_(new QLabel(QStringLiteral("0"), this)),
      label2_(new QLabel(QStringLiteral("％ 経過"), this))
{
    setObjectName(QStringLiteral("DL_EXE"));
    setWindowTitle(QStringLiteral("バージョンアップ実行中"));
    setModal(true);
    setFixedSize(widgets::twips(windowWidthTwips), widgets::twips(windowHeightTwips));

    label4_->setObjectName(QStringLiteral("Label4"));
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_->setObjectName(QStringLiteral("Label2"));
    label4_->setAlignment(Qt::AlignCenter);
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    widgets::setPointSize(label4_, statusPointSize);
    QFont big = label1_->font();
    big.setPointSizeF(percentPointSize);
    big.setBold(true);
    label1_->setFont(big);
    // Room for three digits is reserved now, so the number needs no wider column as it grows from
    // "0" to "100".
    label1_->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("100")) + 4);
    label1_->setAccessibleName(QStringLiteral("％ 経過"));
    label1_->hide();
    label2_->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(label4_, 0, 0, 1, 2);
    grid->addWidget(label1_, 1, 0);
    grid->addWidget(label2_, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

TransferOutcome DL_EXE::runTransfer()
{
    exec();
    return outcome_;
}

void DL_EXE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    shell::CenterOnScreen(this);
    shell::BringToForeground(this);
    // A window shown again, for instance after being hidden, gets another show event; without this
    // test the file would be sent twice.
    if (started_)
        return;
    started_ = true;
    // The transfer runs once the window is on the screen, then closes it.
    QTimer::singleShot(0, this, [this] {
        transfer();
        // Set before accept(), so that closeEvent() no longer ignores a close from here on.
        finished_ = true;
        accept();
    });
}

void DL_EXE::closeEvent(QCloseEvent* event)
{
    if (!finished_)
        event->ignore();
}

void DL_EXE::transfer()
{
    // The whole file is read and checked before the adapter hears anything.
    const FirmwareImage image = loadFirmwareImage(path_);
    if (!image.ok()) {
        shell::ShowFileReadError(context_.messages, this);
        // The default outcome is NothingToSend, which adapterUntouched() counts as an unchanged
        // adapter.
        outcome_ = TransferOutcome{};
        return;
    }
    FirmwareTransfer transfer(context_.exchange, context_.deviceState(), *this);
    // A session that ends meanwhile (SIGTERM, SIGHUP) waits for the adapter's
    // answer; the program then ends by that signal.
    link::SignalHold hold("ravonel-setup: ");
    transfer.setSignalHold(&hold);
    outcome_ = transfer.run(image.bytes);
    // The port is closed first because endIfCaught() ends the program when a signal was caught.
    if (hold.caught())
        context_.serial.ClosePort();
    hold.endIfCaught();
    // Other failures get no message here; the caller learns of them from outcome_.
    if (outcome_.result == TransferResult::CommandNotWritten || outcome_.result == TransferResult::Refused)
        shell::ShowCommandError(context_.messages, this);
}

void DL_EXE::stageReached(TransferStage stage)
{
    switch (stage) {
    case TransferStage::QuietTime:
        label4_->setText(QStringLiteral("ファイル読み込み中．．．"));
        // repaint() draws the text at once, without waiting for control to return to the event
        // loop.
        label4_->repaint();
        break;
    case TransferStage::Sending:
        label4_->setText(QStringLiteral("バージョンアップ実行中．．．"));
        label1_->show();
        label2_->show();
        break;
    case TransferStage::EnteringDownloadMode:
    case TransferStage::AwaitingResult:
        break;
    }
}

void DL_EXE::blockStarting(int percent, qint64, qint64)
{
    label1_->setText(QString::number(percent));
}

} // namespace ravonel::update

/*
 * Lends the adapter's serial port to a separate transfer process and shows that process's progress
 * in a window of fixed size. runTransfer() stores the path and calls run(), which leads to
 * transfer() through the callback given to WorkWindow; the result travels back in outcome_.
 * transfer() checks the image, closes the port, starts the process and polls it, and follow()
 * calls stageReached() and blockStarting() from inside that loop. The port is reopened only when
 * the outcome says that the adapter was untouched.
 */
#include "update/transfer_window.h"
#include "link/update_record.h"
#include "link/adapter_session.h"
#include "shell/center_on_screen.h"
#include "shell/message_boxes.h"
#include "settings/session.h"
#include "update/firmware_image.h"
#include "update/transfer_process.h"
#include "widgets/window_scale.h"
#include "widgets/font_fit.h"
#include "widgets/twips.h"
#include <QGridLayout>
#include <QLabel>

namespace ravonel::update {

namespace {
// At 15 twips to the pixel (96 dpi) the window is 399 by 167 pixels, before scaled() is applied.
constexpr int windowWidthTwips = 5985;
constexpr int windowHeightTwips = 2505;
constexpr double statusPointSize = 12;
constexpr double percentPointSize = 24;
// How long the window waits for the transfer process's progress before it
// repaints again.
constexpr int followSliceMs = 100;
} // namespace

// The callback captures this before the members are set, so it must not be called until
// construction is complete.
TransferWindow::TransferWindow(link::AdapterSession& session, shell::MessageBoxes& messages, Program program,
                               QWidget* parent)
    : WorkWindow(parent, [this](QWidget*) { transfer(); }), session_(session), messages_(messages),
      program_(std::move(program)),
      statusLabel_(new QLabel(this)), percentLabel_(new QLabel(QStringLiteral("0"), this)),
      percentUnitLabel_(new QLabel(tr("％ 経過"), this))
{
    setObjectName(QStringLiteral("DL_EXE"));
    setWindowTitle(tr("バージョンアップ実行中"));
    setFixedSize(widgets::scaled(QSize(widgets::twips(windowWidthTwips), widgets::twips(windowHeightTwips))));

    statusLabel_->setObjectName(QStringLiteral("Label4"));
    percentLabel_->setObjectName(QStringLiteral("Label1"));
    percentUnitLabel_->setObjectName(QStringLiteral("Label2"));
    statusLabel_->setAlignment(Qt::AlignCenter);
    percentLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percentUnitLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    widgets::setPointSize(statusLabel_, statusPointSize);
    QFont big = percentLabel_->font();
    big.setPointSizeF(widgets::scaledPoints(percentPointSize));
    big.setBold(true);
    percentLabel_->setFont(big);
    // Reserves room for three bold digits plus 4 pixels, so the label's minimum need not grow when
    // 99 becomes 100.
    percentLabel_->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("100")) + 4);
    percentLabel_->setAccessibleName(tr("％ 経過"));
    percentLabel_->hide();
    percentUnitLabel_->hide();
    // Until the quiet time the transfer process identifies the adapter and
    // waits for its answer: the window says so rather than stand blank.
    statusLabel_->setText(tr("接続を確認しています．．．"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(statusLabel_, 0, 0, 1, 2);
    grid->addWidget(percentLabel_, 1, 0);
    grid->addWidget(percentUnitLabel_, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

TransferOutcome TransferWindow::runTransfer(const QString& path)
{
    // Set before run(), since transfer() takes no argument and reads the path from here.
    path_ = path;
    run();
    return outcome_;
}

void TransferWindow::transfer()
{
    // The whole file is read and checked before the adapter hears anything.
    const FirmwareImage image = loadFirmwareImage(path_);
    if (!image.ok()) {
        shell::showFileReadError(messages_, this);
        outcome_ = TransferOutcome{};
        return;
    }
    // The transfer process opens the port itself: this program lets it go
    // first, and takes it back only when the adapter was never touched.
    link::SerialLink& serial = session_.serial;
    // Port and rate are read before closePort(), so that reopenPort() gets the values in use now,
    // whatever closing does to the link.
    const int port = session_.port();
    const int baud = serial.baudRate();
    const TransferCommand command{
        program_.path.isEmpty() ? findTransferProgram() : program_.path, port, serial.portMap().pathFor(port), path_,
        program_.tracePath};
    serial.closePort();
    TransferProcess process;
    QString error;
    // Cleared before start(), so a process that cannot be started leaves a default outcome for the
    // adapterUntouched() test, not that of an earlier run.
    outcome_ = TransferOutcome{};
    const bool started = process.start(command, &error);
    // follow() delivers the lines that have come and sleeps 100 ms while the channel is open, so
    // the windows are served about ten times a second. The call that returns false has also waited
    // for the process to exit, which makes its outcome final.
    if (started) {
        // A log that cannot be written keeps nothing from running: its
        // output goes nowhere, and the user hears of it once, after the end.
        while (process.follow(followSliceMs, *this))
            serial.eventPump().keepWindowsAlive();
        outcome_ = process.outcome();
    }
    // Done ahead of the message boxes, so an untouched adapter has its port back before the user
    // has to answer one.
    if (outcome_.adapterUntouched())
        reopenPort(port, baud);
    // A failed start has its own message; the else keeps the command error from following it,
    // whatever result the default outcome holds.
    if (!started)
        shell::showTransferNotStarted(messages_, this, error);
    else if (outcome_.result == TransferResult::NothingToSend || outcome_.result == TransferResult::CommandNotWritten
             || outcome_.result == TransferResult::Refused)
        shell::showCommandError(messages_, this);
    if (started && !process.logProblem().isEmpty())
        shell::showFileNotWritten(messages_, this, link::updateLogPath(command.device), process.logProblem());
    // An empty path means that no cut record was attempted, so only a failed write is reported.
    if (const link::FileWrite& cut = process.cutRecord(); !cut.path.isEmpty() && !cut.written)
        shell::showFileNotWritten(messages_, this, cut.path, cut.reason);
}

// The chain stops at the first step that fails, and the port is then closed rather than left open
// with part of its settings. The caller is not told of the failure.
void TransferWindow::reopenPort(int port, int baud)
{
    link::SerialLink& serial = session_.serial;
    if (!(serial.openPort(port) && serial.configurePort() && serial.setBaudRate(baud)
          && serial.setTimeouts(settings::sessionWriteMultiplierMs, settings::sessionWriteConstantMs)))
        serial.closePort();
}

void TransferWindow::stageReached(TransferStage stage)
{
    switch (stage) {
    case TransferStage::QuietTime:
        statusLabel_->setText(tr("ファイル読み込み中．．．"));
        // Painted at once, because follow() goes to sleep after delivering its lines and an
        // ordinary update would wait for the next turn of the event pump.
        statusLabel_->repaint();
        break;
    case TransferStage::Sending:
        statusLabel_->setText(tr("バージョンアップ実行中．．．"));
        percentLabel_->show();
        percentUnitLabel_->show();
        break;
    case TransferStage::EnteringDownloadMode:
    case TransferStage::AwaitingResult:
        break;
    }
}

// The percentage comes ready-made from the process's "block" line; a missing or unreadable number
// arrives as 0.
void TransferWindow::blockStarting(int percent, qint64, qint64)
{
    percentLabel_->setText(QString::number(percent));
}

} // namespace ravonel::update

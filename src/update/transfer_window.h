#pragma once
#include "shell/work_window.h"
#include "update/firmware_transfer.h"

class QLabel;

namespace ravonel::shell {
struct AppContext;
}

namespace ravonel::update {

// The transfer window: a work window that, once it is on the screen, runs
// the whole transfer of the chosen file in a process of its own
// (TransferProcess), shows its stages and percentage, and closes itself
// when that process has ended.
class TransferWindow final : public shell::WorkWindow, private TransferObserver {
    Q_OBJECT
public:
    TransferWindow(shell::AppContext& context, QWidget* parent);

    // Shows the window until the transfer of the file has ended and gives its outcome.
    TransferOutcome runTransfer(const QString& path);

    QLabel* statusLabel() const { return statusLabel_; }
    QLabel* percentLabel() const { return percentLabel_; }

private:
    void transfer();
    void reopenPort(int port, int baud);
    void stageReached(TransferStage stage) override;
    void blockStarting(int percent, qint64 bytesSent, qint64 total) override;

    shell::AppContext& context_;
    QString path_;
    QLabel* statusLabel_;
    QLabel* percentLabel_;
    QLabel* percentUnitLabel_;
    TransferOutcome outcome_;
};

} // namespace ravonel::update

#pragma once
#include "update/firmware_transfer.h"
#include <QDialog>

class QLabel;

namespace ravonel::shell {
struct AppContext;
}

namespace ravonel::update {

// The transfer window: shown modally, it runs the whole transfer of the
// chosen file once it is on the screen and closes itself at the end. It
// has no close box, and neither the user nor Escape can close it earlier.
class DL_EXE final : public QDialog, private TransferObserver {
    Q_OBJECT
public:
    DL_EXE(shell::AppContext& context, QString path, QWidget* parent);

    // Shows the window until the transfer has ended and gives its outcome.
    TransferOutcome runTransfer();

    QLabel* statusLabel() const { return label4_; }
    QLabel* percentLabel() const { return label1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    void transfer();
    void stageReached(TransferStage stage) override;
    void blockStarting(int percent, qint64 bytesSent, qint64 total) override;

    shell::AppContext& context_;
    QString path_;
    QLabel* label4_;
    QLabel* label1_;
    QLabel* label2_;
    TransferOutcome outcome_;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace ravonel::update

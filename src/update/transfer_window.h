#pragma once
#include "shell/work_window.h"
#include "update/firmware_transfer.h"

class QLabel;

namespace ravonel::link {
class AdapterSession;
}

namespace ravonel::shell {
class MessageBoxes;
}

namespace ravonel::update {

// The transfer window: a work window that, once it is on the screen, runs
// the whole transfer of the chosen file in a process of its own
// (TransferProcess), shows its stages and percentage, and closes itself
// when that process has ended. It takes the adapter's session (whose port
// it lends the process), the message boxes and the program to run.
class TransferWindow final : public shell::WorkWindow, private TransferObserver {
    Q_OBJECT
public:
    // The transfer program (empty: the one beside the program, else on
    // PATH) and the trace it writes (empty: none), as AppContext holds them.
    struct Program {
        QString path;
        QString tracePath;
    };
    TransferWindow(link::AdapterSession& session, shell::MessageBoxes& messages, Program program, QWidget* parent);

    // Shows the window until the transfer of the file has ended and gives its outcome.
    TransferOutcome runTransfer(const QString& path);

    QLabel* statusLabel() const { return statusLabel_; }
    QLabel* percentLabel() const { return percentLabel_; }

private:
    void transfer();
    void reopenPort(int port, int baud);
    void stageReached(TransferStage stage) override;
    void blockStarting(int percent, qint64 bytesSent, qint64 total) override;

    link::AdapterSession& session_;
    shell::MessageBoxes& messages_;
    Program program_;
    QString path_;
    QLabel* statusLabel_;
    QLabel* percentLabel_;
    QLabel* percentUnitLabel_;
    TransferOutcome outcome_;
};

} // namespace ravonel::update

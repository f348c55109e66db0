#pragma once
#include "link/whole_file.h"
#include "update/firmware_transfer.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace ravonel::update {

// What the transfer process is given: the command-line tool's update on
// the port the desktop program used.
struct TransferCommand {
    QString program;   // ravonelctl
    int port = 1;      // COMn
    QString device;    // its device path
    QString imagePath;
    QString tracePath; // empty: no trace
};

// ravonelctl beside the running program, else the one on PATH; empty when
// there is none.
QString findTransferProgram();

// The arguments of "ravonelctl update" for command, its progress on fd.
QStringList transferArguments(const TransferCommand& command, int progressFd);

// A firmware transfer run by "ravonelctl update --progress-fd N" in a
// process of its own, in a session of its own (setsid): it owns the port
// until the adapter's final answer, and neither a closed window, an ended
// desktop session nor a signal to this program's process group cuts it.
// Its standard output and error go to link::updateLogPath(device) (to
// /dev/null when that cannot be written: logProblem() says why); it keeps
// its outcome in link::updateResultPath(device). When it ends without one
// after the transfer had begun, this program keeps "result=cut" there.
class TransferProcess {
public:
    TransferProcess() = default;
    ~TransferProcess(); // waits for the process, if it still runs
    TransferProcess(const TransferProcess&) = delete;
    TransferProcess& operator=(const TransferProcess&) = delete;

    // False with the reason when the process could not be started.
    bool start(const TransferCommand& command, QString* error);
    // Tells the observer what progress has come, then sleeps waitMs.
    // False once the process has ended (its outcome is then known).
    bool follow(int waitMs, TransferObserver& observer);
    // The outcome the process reported; without a report (it was killed,
    // or never reached the port) NoSuccessReply after a stage had begun,
    // NothingToSend before.
    TransferOutcome outcome() const { return outcome_; }
    pid_t pid() const { return pid_; }
    // Why the log could not be written (path and reason); empty when it was.
    QString logProblem() const { return logProblem_; }
    // The cut transfer's record, when one was written (or could not be).
    const link::FileWrite& cutRecord() const { return cutRecord_; }

private:
    void takeLine(const QByteArray& line, TransferObserver& observer);
    void reap();
    void recordCut(pid_t ended);

    pid_t pid_ = -1;
    int progressFd_ = -1;
    QByteArray pending_;
    bool reported_ = false;
    bool stageSeen_ = false;
    TransferOutcome outcome_;
    QString device_;
    QString logProblem_;
    link::FileWrite cutRecord_;
};

} // namespace ravonel::update

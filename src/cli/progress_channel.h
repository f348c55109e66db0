#pragma once
#include "link/nonblocking_output.h"
#include "update/firmware_transfer.h"

namespace ravonel::cli {

// The machine-readable progress of "update --progress-fd N": one line per
// event on descriptor N, written without ever waiting (a reader that went
// away or stopped reading costs the transfer nothing).
//
//     stage=download-mode | quiet-time | sending | awaiting-result
//     block percent=P sent=S total=T      before each block
//     result=NAME blocks=N bytes=N        once the transfer has ended (update::resultName)
//     kept REG=VALUE                      then each setting written back after the update
//     unkept step=read|write|store setting=REG finish=PATH
//                                         when writing back failed: the register (writing),
//                                         the file to finish with (both percent-encoded, may be empty)
class ProgressChannel final : public update::TransferObserver {
public:
    explicit ProgressChannel(int fd) : output_(fd) {}

    void stageReached(update::TransferStage stage) override;
    void blockStarting(int percent, qint64 bytesSent, qint64 total) override;
    void finished(const update::TransferOutcome& outcome);
    void settingKept(const QByteArray& assignment);
    void settingsNotKept(const update::SettingsNotKept& notKept);

private:
    link::NonBlockingOutput output_;
};

// The outcome as the result file keeps it.
QByteArray resultRecord(const update::TransferOutcome& outcome, const QString& file, const QString& device);

} // namespace ravonel::cli

#include "settings/write_transaction.h"

namespace ravonel::settings {

qsizetype WriteOutcome::touched() const
{
    const bool failedMayHaveTaken = end == End::ReadBackFailed || end == End::Mismatch
        || (end == End::WriteFailed && failure.exchange != link::ExchangeFailure::ErrorReply
            && failure.exchange != link::ExchangeFailure::WriteFailed);
    return accepted + (failedMayHaveTaken ? 1 : 0);
}

bool writeEntries(link::AtExchange& exchange, DeviceSettings& adapter, const QList<FileEntry>& entries,
                  ReadBack readBack, WriteOutcome& outcome, const link::StepProgress& progress)
{
    outcome = {};
    const int total = static_cast<int>(entries.size());
    for (const FileEntry& entry : entries) {
        storeEntry(adapter, entry.key, entry.value);
        const QString line = writeCommand(entry.key, entry.value);
        if (!exchange.sendCommand(line)) {
            outcome.end = WriteOutcome::End::WriteFailed;
            outcome.failure = {int(outcome.accepted) + 1, registerName(entry.key), line, exchange.lastFailure()};
            return false;
        }
        if (readBack == ReadBack::Yes) {
            if (!readRegister(exchange, entry.key, outcome.held, &outcome.readBack)) {
                outcome.end = WriteOutcome::End::ReadBackFailed;
                return false;
            }
            if (outcome.held != entry.value) {
                storeEntry(adapter, entry.key, outcome.held);
                outcome.end = WriteOutcome::End::Mismatch;
                return false;
            }
        }
        ++outcome.accepted;
        if (progress)
            progress(int(outcome.accepted), total);
    }
    return true;
}

bool undoEntries(link::AtExchange& exchange, DeviceSettings& adapter, const DeviceSettings& before,
                 const QList<FileEntry>& entries, qsizetype count, UndoOutcome& outcome)
{
    outcome = {};
    for (qsizetype i = std::min(count, entries.size()) - 1; i >= 0; --i) {
        FileEntry previous = entries.at(i);
        previous.value = entryValue(before, previous.key);
        if (exchange.sendCommand(writeCommand(previous.key, previous.value))) {
            storeEntry(adapter, previous.key, previous.value);
            outcome.undone.append(previous);
            continue;
        }
        if (outcome.notUndone.isEmpty())
            outcome.firstFailure = exchange.lastFailure();
        outcome.notUndone.append(previous);
    }
    return outcome.notUndone.isEmpty();
}

} // namespace ravonel::settings

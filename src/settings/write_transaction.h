#pragma once
#include "link/at_exchange.h"
#include "link/progress.h"
#include "settings/read_settings.h"
#include "settings/register_writer.h"
#include "settings/settings_file.h"
#include <QList>

// Writing a file's registers as a whole: each one written in turn and, when
// asked, read back at once and compared with what was written; after a
// failure the registers written so far can be written back to the values
// they had before, newest first.
namespace ravonel::settings {

enum class ReadBack { No, Yes };

struct WriteOutcome {
    enum class End {
        Written,        // every entry was written (and read back unchanged)
        WriteFailed,    // a write was not answered with success: failure tells why
        ReadBackFailed, // the query after a write failed: readBack tells why
        Mismatch,       // the adapter answered OK but holds another value: held
    };
    End end = End::Written;
    qsizetype accepted = 0; // entries from the first that were written (and read back as written)
    WriteFailure failure;
    ReadFailure readBack;
    RegisterValue held;

    // How many entries from the first the adapter may have taken: the
    // accepted ones and, unless the adapter refused it or it never went out,
    // the one that failed. What an undo writes back.
    qsizetype touched() const;
};

// Writes the entries in order, each value stored into adapter just before
// its command goes out; stops at the first failure (false). progress hears
// after each entry how many are done.
bool writeEntries(link::AtExchange& exchange, DeviceSettings& adapter, const QList<FileEntry>& entries,
                  ReadBack readBack, WriteOutcome& outcome, const link::StepProgress& progress = {});

struct UndoOutcome {
    QList<FileEntry> undone;    // written back, newest first, with the values from before
    QList<FileEntry> notUndone; // the adapter did not take the value from before
    link::ExchangeFailure firstFailure = link::ExchangeFailure::None;
};

// Writes the values that before holds back for the first count entries,
// newest first, into adapter too; a refused one is noted and the others are
// still tried. True when every one was written back.
bool undoEntries(link::AtExchange& exchange, DeviceSettings& adapter, const DeviceSettings& before,
                 const QList<FileEntry>& entries, qsizetype count, UndoOutcome& outcome);

} // namespace ravonel::settings

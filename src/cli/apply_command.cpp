// ravonelctl apply FILE: writes a file that "ravonelctl read" printed back
// to the adapter, after checking all of it; with --changed only the
// registers whose value differs from the adapter's, with --verify each one
// read back, with --atomic all of them or none.
#include "settings_file_menu/settings_windows.h"
#include "cli/automatic_backup.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/read_messages.h"
#include "cli/settings_input.h"
#include "link/exchange_failure.h"
#include "link/signal_hold.h"
#include "settings/settings_listing.h"
#include "settings/write_transaction.h"
#include <QJsonArray>
#include <cstdio>

namespace ravonel::cli {

namespace {
constexpr int exitFailed = 1;

// "$A1=2" for "AT$A1=2": the command as printed after it was sent.
QString withoutPrefix(const QString& command)
{
    return command.startsWith(QLatin1String("AT")) ? command.mid(2) : command;
}

// "$A1 (ＴＥＬ１ポート設定 / 通信クラス)": the register and where the desktop shows it.
QString namedWithPlace(const settings::SettingKey& key)
{
    // A register without a place is named alone, without empty brackets.
    const QString place = settings_file_menu::describePlace(key);
    return place.isEmpty() ? settings::registerName(key)
                           : QStringLiteral("%1 (%2)").arg(settings::registerName(key), place);
}

QJsonObject jsonOfEntry(const settings::FileEntry& entry)
{
    return {{QStringLiteral("register"), settings::registerName(entry.key)},
            {QStringLiteral("line"), entry.line},
            {QStringLiteral("value"), jsonOfValue(entry.value)},
            {QStringLiteral("place"), settings_file_menu::describePlace(entry.key)}};
}

// With the value each held before when the adapter was read first (--changed, --atomic).
QJsonArray jsonOfEntries(const QList<settings::FileEntry>& entries, qsizetype count,
                         const settings::DeviceSettings* before)
{
    QJsonArray array;
    // Lists the first count entries, which is how the accepted ones are picked out of a longer
    // list; min keeps a count beyond the end from reading past it.
    for (qsizetype i = 0; i < std::min(count, entries.size()); ++i) {
        QJsonObject entry = jsonOfEntry(entries.at(i));
        if (before)
            entry.insert(QStringLiteral("before"), jsonOfValue(settings::entryValue(*before, entries.at(i).key)));
        array.append(entry);
    }
    return array;
}

// The failed entry: what was written, why it failed and, after a
// read-back, what the adapter holds.
QString describeFailure(const settings::WriteOutcome& outcome, const settings::FileEntry& entry, const QString& file,
                        QJsonObject& json)
{
    // Replaces whatever the caller's object held, so a failure starts from the same four keys as a
    // written entry; the cases below add to it.
    json = jsonOfEntry(entry);
    const QString where = QStringLiteral("%1 line %2").arg(file).arg(entry.line);
    switch (outcome.end) {
    case settings::WriteOutcome::End::Written:
        break;
    case settings::WriteOutcome::End::WriteFailed: {
        const QString why = link::describeExchangeFailure(outcome.failure.exchange);
        json.insert(QStringLiteral("command"), outcome.failure.line);
        json.insert(QStringLiteral("reason"), why);
        return QStringLiteral("%1: writing %2 failed (%3): %4")
            .arg(where, settings::registerName(entry.key), outcome.failure.line, why);
    }
    case settings::WriteOutcome::End::ReadBackFailed: {
        const QString why = readFailureMessage(outcome.readBack);
        json.insert(QStringLiteral("reason"), QStringLiteral("read-back failed: ") + why);
        return QStringLiteral("%1: %2 was written, but reading it back failed: %3")
            .arg(where, namedWithPlace(entry.key), why);
    }
    // The exchange itself worked here. With 2 in the file and 1 read back, the "value" key holds 2
    // and "held" holds 1.
    case settings::WriteOutcome::End::Mismatch:
        json.insert(QStringLiteral("reason"), QStringLiteral("the adapter holds another value"));
        json.insert(QStringLiteral("held"), jsonOfValue(outcome.held));
        return QStringLiteral("%1: %2 was written as %3, but the adapter holds %4")
            .arg(where, namedWithPlace(entry.key), settings::listedValue(entry.value),
                 settings::listedValue(outcome.held));
    }
    return where;
}

QString registerList(const QList<settings::FileEntry>& entries)
{
    QStringList names;
    for (const settings::FileEntry& entry : entries)
        names << settings::registerName(entry.key);
    return names.join(QStringLiteral(", "));
}

// --atomic after a failure: the registers the adapter may have taken back
// to their values from before, newest first; says what was undone.
void undo(LinkStack& stack, settings::DeviceSettings& adapter, const settings::DeviceSettings& before,
          const QList<settings::FileEntry>& toWrite, qsizetype touched, const QString& backup)
{
    stack.serial.setCommandGate({}); // the undo goes out even after a signal
    settings::UndoOutcome undone;
    // Puts back only the first touched entries of toWrite, with their values taken from before;
    // undone then tells which of them went back.
    settings::undoEntries(stack.exchange, adapter, before, toWrite, touched, undone);
    QJsonArray undoneJson, notUndoneJson;
    for (const settings::FileEntry& entry : std::as_const(undone.undone))
        undoneJson.append(jsonOfEntry(entry));
    for (const settings::FileEntry& entry : std::as_const(undone.notUndone))
        notUndoneJson.append(jsonOfEntry(entry));
    commandResult().insert(QStringLiteral("undone"), undoneJson);
    commandResult().insert(QStringLiteral("notUndone"), notUndoneJson);
    // Also true when nothing had been touched: both lists are then empty, and the message says
    // that no register had been written.
    if (undone.notUndone.isEmpty()) {
        sayWarning(undone.undone.isEmpty()
                       ? QStringLiteral("undone: no register had been written; the adapter is as it was")
                       : QStringLiteral("undone: %1 written back to the values from before (%2); the adapter is as "
                                        "it was")
                             .arg(undone.undone.size())
                             .arg(registerList(undone.undone)));
        return;
    }
    // Only the first failure is explained, though several registers may be listed. An empty backup
    // means there is no file to point the user to.
    sayError(QStringLiteral("the undo failed (%1): %2 could not be written back; %3")
                 .arg(link::describeExchangeFailure(undone.firstFailure), registerList(undone.notUndone),
                      backup.isEmpty() ? QStringLiteral("no backup was written")
                                       : QStringLiteral("the values from before are in the backup %1").arg(backup)));
}

// Prints the commands a real run would send, in the same order, without writing a register. The
// adapter has already been read by then, since --changed needs its values to choose the entries.
int dryRun(const CliOptions& options, const FileAgainstAdapter& input, const QList<settings::FileEntry>& toWrite)
{
    QJsonArray commands;
    for (const settings::FileEntry& entry : toWrite) {
        const QString command = settings::writeCommand(entry.key, entry.value);
        commands.append(command);
        if (!options.json)
            std::printf("%s\n", command.toLatin1().constData());
    }
    // With 12 writes in the plan and 3 that differ, toWrite has 3 entries and 9 are unchanged.
    // Without --changed the two lists are the same and this is 0.
    const qsizetype unchanged = input.plan.writes.size() - toWrite.size();
    commandResult().insert(QStringLiteral("commands"), commands);
    commandResult().insert(QStringLiteral("unchanged"), unchanged);
    if (options.changed && !options.json)
        std::printf("%lld registers unchanged\n", static_cast<long long>(unchanged));
    std::fflush(stdout);
    return 0;
}
} // namespace

// Runs in a fixed order: check the file, choose the entries, back up, write, report, and undo if
// need be. The reporting relies on toWrite being in sending order: entries below the index
// outcome.accepted were accepted, and after a failure the one at that index is the first that was
// not.
int runApply(const CliOptions& options)
{
    LinkStack stack(options);
    FileAgainstAdapter input;
    // Comparing and undoing both need the old values, so either option makes the check read every
    // register; otherwise the ROM version is enough.
    const bool readAll = options.changed || options.atomic;
    const AdapterRead read = readAll ? AdapterRead::Everything : AdapterRead::RomVersion;
    if (const int exitCode = checkFileAgainstAdapter(options, stack, read, exitFailed, input))
        return exitCode;
    const QList<settings::FileEntry> toWrite =
        options.changed ? settings::differingEntries(input.plan.writes, input.adapter) : input.plan.writes;
    // Comes before the backup, so a dry run leaves no backup file behind.
    if (options.dryRun)
        return dryRun(options, input, toWrite);

    // A copy, so that the old values survive whatever the writing and the undo do to
    // input.adapter.
    const settings::DeviceSettings before = input.adapter;
    QString backup;
    // A backup that fails gives an empty path and the writing still goes ahead; the undo works
    // from before, which is in memory, and not from the file.
    if (options.atomic && !toWrite.isEmpty())
        backup = keepAutomaticBackup(stack, before, settings::BackupOperation::BeforeRestore);

    // A signal stops the writing once the command in flight is answered.
    link::SignalHold hold("ravonelctl: ");
    hold.hold();
    stack.serial.setCommandGate([&hold] { return hold.caught() == 0; });
    settings::WriteOutcome outcome;
    const bool written =
        settings::writeEntries(stack.exchange, input.adapter, toWrite,
                               options.verify ? settings::ReadBack::Yes : settings::ReadBack::No, outcome,
                               stack.progress.stepHook(QStringLiteral("writing")));
    // Clears the progress display before the results are printed, so that the two do not mix.
    stack.progress.clear();
    const qsizetype unchanged = input.plan.writes.size() - toWrite.size();
    if (!options.json) {
        for (qsizetype i = 0; i < outcome.accepted; ++i)
            std::printf("%s ok\n", withoutPrefix(settings::writeCommand(toWrite.at(i).key, toWrite.at(i).value))
                                       .toLatin1()
                                       .constData());
        if (written && options.changed)
            std::printf("%lld registers unchanged\n", static_cast<long long>(unchanged));
        std::fflush(stdout);
    }
    QJsonObject& result = commandResult();
    // Without --changed or --atomic only the ROM version was asked for, so there is no full set of
    // old values and "before" is left out.
    result.insert(QStringLiteral("written"), jsonOfEntries(toWrite, outcome.accepted, readAll ? &before : nullptr));
    result.insert(QStringLiteral("unchanged"), unchanged);
    result.insert(QStringLiteral("verified"), options.verify);
    // Set first so that the key is there in every outcome; a failed write replaces the null below,
    // a signal leaves it.
    result.insert(QStringLiteral("failed"), QJsonValue::Null);

    const int signo = hold.caught();
    if (signo) {
        // Keeps at(accepted - 1) below from being called with -1. With 4 accepted, the last
        // register written is entry 3.
        if (outcome.accepted == 0)
            sayError(QStringLiteral("stopped by %1; no register was written").arg(QString::fromLatin1(link::signalName(signo))));
        else
            sayError(QStringLiteral("stopped by %1 after the command in flight was answered: the last register "
                                    "written is %2 (%3 line %4); the %5 registers up to it %6, the rest were not "
                                    "sent")
                         .arg(QLatin1String(link::signalName(signo)))
                         .arg(settings::registerName(toWrite.at(outcome.accepted - 1).key), input.name)
                         .arg(toWrite.at(outcome.accepted - 1).line)
                         .arg(outcome.accepted)
                         .arg(options.atomic && !written ? QStringLiteral("are written back")
                                                         : QStringLiteral("stay written")));
    } else if (!written) {
        QJsonObject failed;
        // With 4 accepted, entries 0 to 3 are done and entry 4 is the one that failed, in its
        // write or its read-back.
        const QString message = describeFailure(outcome, toWrite.at(outcome.accepted), input.name, failed);
        result.insert(QStringLiteral("failed"), failed);
        sayError(options.atomic ? message
                                : QStringLiteral("%1; the %2 registers before it stay written, the rest were not sent")
                                      .arg(message)
                                      .arg(outcome.accepted));
        stack.reportLineFindings();
    }
    // touched() is passed and not accepted, because the failing entry may have reached the adapter
    // as well: a mismatch is found only after its write. A signal that comes after the last entry
    // leaves written true, so nothing is undone. The port must still be open here.
    if (!written && options.atomic)
        undo(stack, input.adapter, before, toWrite, outcome.touched(), backup);
    if (signo) {
        // The document has to be finished first, since endIfCaught may not return. The code
        // follows the shell's convention: signal 2 gives 130.
        if (options.json)
            finishDocument(options.command, 128 + signo);
        // Closed by hand because a process ended by a signal runs no destructors.
        stack.serial.closePort();
        hold.endIfCaught(); // a calling shell sees the command ended by the signal
    }
    return written ? 0 : exitFailed;
}

} // namespace ravonel::cli

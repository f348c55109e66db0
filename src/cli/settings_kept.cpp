/*
 * Puts the settings from the automatic backup back on an adapter whose firmware was just updated.
 * The adapter is read anew and compared with the backup, which gives a plan of registers to write
 * and of those the new ROM version lacks, refuses or adds. The planned values are written in order
 * and then stored with one command. A failed read, write or store goes through the same helper,
 * which reports it and, where the adapter had been read, names a file to finish the work with.
 */
#include "cli/settings_kept.h"
#include "cli/json_output.h"
#include "cli/read_messages.h"
#include "link/commands.h"
#include "link/exchange_failure.h"
#include "link/trace_recorder.h"
#include "settings/backup_store.h"
#include "settings/read_settings.h"
#include "settings/register_writer.h"
#include "settings/settings_listing.h"
#include "settings/session.h"
#include "settings/write_back.h"
#include <QJsonArray>
#include <QJsonObject>

namespace ravonel::cli {

namespace {
QByteArray assignment(const settings::KeptValue& kept)
{
    // Drops the leading "AT" of the write command, so that "AT$A1=2" is reported as "$A1=2".
    return settings::writeCommand(kept.key, kept.value).mid(2).toLatin1();
}

QJsonArray namesOf(const QList<settings::KeptValue>& values)
{
    QJsonArray names;
    for (const settings::KeptValue& kept : values)
        names.append(settings::registerName(kept.key));
    return names;
}

QJsonObject valuesOf(const QList<settings::KeptValue>& values)
{
    QJsonObject object;
    for (const settings::KeptValue& kept : values)
        object.insert(settings::registerName(kept.key), jsonOfValue(kept.value));
    return object;
}

// The adapter as it is with every value of the plan in place, as a backup
// file: what "apply --changed" finishes the work with. Empty when it could
// not be written.
QString finishingFile(LinkStack& stack, settings::DeviceSettings now, const settings::WriteBackPlan& plan)
{
    // Works on its own copy of the settings read after the update and lays every planned value
    // over it, including those already written. The file thus describes the full target and does
    // not depend on how far the writing got.
    for (const settings::KeptValue& kept : plan.writes)
        settings::storeEntry(now, kept.key, kept.value);
    // The settings from before the update, as the new ROM version takes them.
    const settings::BackupWrite written =
        settings::writeBackup(now, QDateTime::currentDateTime(),
                              {settings::BackupOperation::BeforeUpdate, stack.session.port(), stack.session.devicePath()});
    // An empty path makes failWriteBack leave out the "to finish" part.
    return written.written ? written.path : QString();
}

// Returns false in every case, so that a caller can report and return in one statement. The
// reported pointer may be null.
bool failWriteBack(UpdateReport& report, const AutomaticBackup& backup, const QString& what,
                   update::SettingsNotKept notKept, update::SettingsNotKept* reported)
{
    QString text = QStringLiteral("%1; the firmware is updated, the settings from before are in the backup %2")
                       .arg(what, backup.shown.isEmpty() ? QStringLiteral("(none was written)") : backup.shown);
    if (!notKept.finishFile.isEmpty())
        text += QStringLiteral("; to finish: ")
            + update::finishingCommand(QString::fromLatin1(link::quoteTraceBytes(notKept.finishFile.toUtf8())));
    report.error(text);
    // Moved only now, because the text above still needed finishFile.
    if (reported)
        *reported = std::move(notKept);
    return false;
}
} // namespace

bool writeSettingsBack(LinkStack& stack, const AutomaticBackup& backup, UpdateReport& report, link::SignalHold& hold,
                       QList<QByteArray>& written, update::SettingsNotKept* notKept)
{
    settings::DeviceSettings now;
    settings::ReadFailure readFailure;
    const bool read = settings::readAllSettings(stack.exchange, now, &readFailure,
                                                stack.progress.stepHook(QStringLiteral("reading after the update")));
    stack.progress.clear();
    // No finishing file is given here: it is built from the adapter's present settings, and those
    // were not read whole.
    if (!read)
        return failWriteBack(report, backup,
                             QStringLiteral("reading the adapter after the update failed: %1; no setting was written "
                                            "back").arg(readFailureMessage(readFailure)),
                             {update::SettingsNotKept::Step::Reading, {}, {}}, notKept);
    // Only plan.writes leads to commands. The lacking, refused and added registers are reported
    // and otherwise left alone.
    const settings::WriteBackPlan plan = settings::planWriteBack(backup.settings, now);
    const QString version = settings::formatRomVersion(now.romVersion);
    for (const settings::SettingKey& key : plan.lacking)
        report.line(QStringLiteral("skipped %1: ROM version %2 does not have it").arg(settings::registerName(key), version).toLatin1());
    for (const settings::KeptValue& kept : plan.refused)
        report.line("skipped " + assignment(kept) + ": ROM version " + version.toLatin1() + " does not take it");
    for (const settings::KeptValue& kept : plan.added)
        report.line("new " + assignment(kept) + " (ROM version " + version.toLatin1() + " has it; the backup did not)");
    QJsonArray lacking;
    for (const settings::SettingKey& key : plan.lacking)
        lacking.append(settings::registerName(key));
    report.set(QStringLiteral("settingsLacking"), lacking);
    report.set(QStringLiteral("settingsRefused"), namesOf(plan.refused));
    report.set(QStringLiteral("settingsNew"), valuesOf(plan.added));
    // Entered empty first, so that the return just below still leaves the key in the report; after
    // the writing it is set again with what the adapter took.
    report.set(QStringLiteral("settingsWrittenBack"), QJsonObject());
    // With nothing to write, the store command is not sent either and settingsStored is not set.
    if (plan.writes.isEmpty()) {
        report.line("settings kept: every register already holds its value from before");
        return true;
    }

    // One step for each planned write, in the same order; the count of accepted writes below
    // relies on this. Each step holds a copy of its value.
    std::vector<settings::WriteStep> steps;
    for (const settings::KeptValue& kept : plan.writes)
        steps.push_back({kept.key, [value = kept.value] { return std::optional(value); }});
    // The gate stays in place after the writes, so it also applies to the store command: a signal
    // caught in between keeps the values from being stored.
    stack.serial.setCommandGate([&hold] { return hold.caught() == 0; });
    // The writer gets a copy, so that now stays as it was read and can serve as the base of the
    // finishing file.
    settings::DeviceSettings writing = now;
    settings::WriteFailure failure;
    const bool allWritten = settings::RunWriteSteps(stack.exchange, writing, steps, &failure,
                                                    stack.progress.stepHook(QStringLiteral("writing back")));
    stack.progress.clear();
    // failure.command counts from 1 and names the write that failed. If the third of five fails,
    // accepted is 2 and the entries 0 and 1 of plan.writes are reported as kept.
    const qsizetype accepted = allWritten ? plan.writes.size() : failure.command - 1;
    for (qsizetype i = 0; i < accepted; ++i) {
        written << assignment(plan.writes.at(i));
        report.line("kept " + written.last() + " ok");
    }
    report.set(QStringLiteral("settingsWrittenBack"), valuesOf(plan.writes.mid(0, accepted)));
    if (!allWritten) {
        // A caught signal is named as the cause ahead of the exchange's own failure, which would
        // only show that a command did not go through.
        const QString why = hold.caught() ? QStringLiteral("stopped by %1").arg(QString::fromLatin1(link::signalName(hold.caught())))
                                          : link::describeExchangeFailure(failure.exchange);
        return failWriteBack(report, backup,
                             QStringLiteral("writing %1 back failed (%2): %3; %4 of %5 settings were written back, "
                                            "none stored")
                                 .arg(failure.reg, failure.line, why)
                                 .arg(accepted)
                                 .arg(plan.writes.size()),
                             {update::SettingsNotKept::Step::Writing, failure.reg, finishingFile(stack, now, plan)},
                             notKept);
    }
    // Until this command succeeds the values written back last only while the adapter is powered,
    // so a failure here still counts as settings not kept, although every write was accepted.
    const QString store = link::cmd::storeSettings();
    if (!stack.exchange.sendCommand(store))
        return failWriteBack(report, backup,
                             QStringLiteral("storing the settings written back failed (%1): %2; they last until the "
                                            "adapter is switched off")
                                 .arg(store, link::describeExchangeFailure(stack.exchange.lastFailure())),
                             {update::SettingsNotKept::Step::Storing, {}, finishingFile(stack, now, plan)}, notKept);
    report.set(QStringLiteral("settingsStored"), true);
    report.line(QStringLiteral("settings kept: %1 written back and stored (AT$S)").arg(accepted).toLatin1());
    return true;
}

} // namespace ravonel::cli

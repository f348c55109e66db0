#pragma once
#include "cli/automatic_backup.h"
#include "cli/link_stack.h"
#include "cli/update_report.h"
#include "link/signal_hold.h"
#include "update/settings_not_kept.h"

namespace ravonel::cli {

// After a successful update and a new identification: reads the adapter,
// writes back every register whose value differs from the automatic backup
// (settings/write_back.h), stores them ("AT$S") and names what the new ROM
// version lacks, refuses or adds. Each line goes to the report; false (with
// the setting that failed, the backup and how to finish) when a read, write
// or the store failed. A held signal stops it after the command in flight.
// written gets each assignment the adapter took ("$A1=2"); notKept, on a
// failure, what failed and the file to finish with.
bool writeSettingsBack(LinkStack& stack, const AutomaticBackup& backup, UpdateReport& report, link::SignalHold& hold,
                       QList<QByteArray>& written, update::SettingsNotKept* notKept = nullptr);

} // namespace ravonel::cli

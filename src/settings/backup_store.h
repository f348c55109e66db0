#pragma once
#include "settings/device_settings.h"
#include <QDateTime>
#include <QList>
#include <QString>

// The automatic backups: the settings as "ravonelctl read" prints them,
// written before anything that erases them (the reset to factory settings,
// the firmware update, a restore), after one comment line that says what
// made the backup, when and for which device:
//   # ravonel backup: before=reset time=2027-01-04T16:30:05+09:00 device=COM1 port=/dev/ttyUSB0
// (values %-encoded; the settings-file reader skips "# " lines, so a backup
// stays a file for "apply"). One file per backup,
// <YYYYMMDD-HHMMSS>-<device>-<ROM version>[-N].txt; the newest backupsKept
// of each device stay.
namespace ravonel::settings {

inline constexpr int backupsKept = 20;

// $XDG_STATE_HOME/ravonel/backups, or ~/.local/state/ravonel/backups when
// XDG_STATE_HOME is unset or not an absolute path.
QString backupFolder();
// Whether a backup could be written there: the folder, or the nearest folder
// above it that exists, is writable (what is missing is made on the way).
bool backupFolderWritable(const QString& folder);

// The ROM version as a file name shows it: the digits and dots after the
// last "V" of romText ("1.60"), else the number romVersion holds.
QString romVersionForName(const DeviceSettings& settings);

// Writes the record as "ravonelctl read" prints it into path as a whole
// file (link::writeWholeFile): the file is whole or untouched. False with
// the reason.
bool writeSettingsFile(const QString& path, const DeviceSettings& settings, QString& error);

enum class BackupOperation { Unknown, BeforeReset, BeforeUpdate, BeforeRestore };

// Its word in the backup's comment line: "reset", "update", "restore".
QString operationName(BackupOperation operation);

// What a backup is taken for: the operation and the adapter's port.
struct BackupOrigin {
    BackupOperation operation = BackupOperation::Unknown;
    int comPort = 0;    // COMn, 0 when unknown
    QString devicePath; // the port's device, may be empty
};

// The device as a backup's name and listing show it: the stable by-id name
// of devicePath when it has one, else "COMn", else the device's name.
QString backupDeviceName(const BackupOrigin& origin);

struct BackupWrite {
    bool written = false;
    QString path;  // the file written, or the one that could not be
    QString error; // why it could not be written
};

// Writes a new backup (when, local time, to the second) into the folder,
// creating the folder privately; a name already taken, by this process or
// another, gets a counter instead of being overwritten. Then removes the
// oldest backups of the same device beyond backupsKept, by the time each
// records, never the one just written. Files of other names, and backups of
// other devices, are never touched. A failure leaves no file behind.
BackupWrite writeBackup(const DeviceSettings& settings, const QDateTime& when, const BackupOrigin& origin,
                        const QString& folder = backupFolder());

struct BackupFile {
    QString path;
    QDateTime when;        // the time recorded in the file (else in its name)
    QString romVersion;    // as the name shows it ("1.60")
    QString device;        // backupDeviceName at the time; empty for a backup that names none
    QString devicePath;    // the port's device path, when recorded
    BackupOperation operation = BackupOperation::Unknown;
};

// The backups in the folder, newest first. Backups written before backups
// named their device are listed too (device empty, operation Unknown).
QList<BackupFile> listBackups(const QString& folder = backupFolder());

} // namespace ravonel::settings

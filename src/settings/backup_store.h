#pragma once
#include "settings/device_settings.h"
#include <QDateTime>
#include <QList>
#include <QString>

// The automatic backups: the settings as "ravonelctl read" prints them,
// written before anything that erases them (the reset to factory settings,
// the firmware update). One file per backup, named by the time and the ROM
// version; the newest backupsKept stay.
namespace ravonel::settings {

inline constexpr int backupsKept = 20;

// $XDG_STATE_HOME/ravonel/backups, or ~/.local/state/ravonel/backups when
// XDG_STATE_HOME is unset or not an absolute path.
QString backupFolder();

// The ROM version as a file name shows it: the digits and dots after the
// last "V" of romText ("1.60"), else the number romVersion holds.
QString romVersionForName(const DeviceSettings& settings);

// Writes the record as "ravonelctl read" prints it into path, atomically
// (QSaveFile): the file is whole or untouched. False with the reason.
bool writeSettingsFile(const QString& path, const DeviceSettings& settings, QString& error);

struct BackupWrite {
    bool written = false;
    QString path;  // the file written, or the one that could not be
    QString error; // why it could not be written
};

// Writes <YYYYMMDD-HHMMSS>-<ROM version>.txt (when, local time) into the
// folder atomically, creating the folder, then removes the oldest backups
// beyond backupsKept. Files of other names are never touched.
BackupWrite writeBackup(const DeviceSettings& settings, const QDateTime& when,
                        const QString& folder = backupFolder());

struct BackupFile {
    QString path;
    QDateTime when;
    QString romVersion;
};

// The backups in the folder, newest first.
QList<BackupFile> listBackups(const QString& folder = backupFolder());

} // namespace ravonel::settings

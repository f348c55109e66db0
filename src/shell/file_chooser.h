#pragma once
#include "settings/backup_store.h"
#include <QLocale>
#include <QString>

class QDateTime;

class QWidget;

namespace ravonel::shell {

// Where the settings-file menu asks the user for a file, so that tests can
// answer as they answer message boxes. An empty path: the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // A file to save the settings into, proposed in the documents folder.
    virtual QString saveSettingsFile(QWidget* parent, const QString& proposedName) = 0;
    // A settings file to open: the automatic backups first (newest on top,
    // with their date and ROM version), then any file by the file dialog.
    virtual QString openSettingsFile(QWidget* parent, const QString& caption) = 0;
};

// The desktop's file dialog.
FileChooser& desktopFileChooser();

// Where the file dialogs open: the documents folder, or the home folder
// when there is none (a missing folder would put its name in the name field).
QString settingsFileFolder();

// A backup as the chooser lists it: its time to the second, the operation
// that made it (before a reset, an update, a restore) and its ROM version.
QString backupItem(const settings::BackupFile& backup, const QLocale& locale = QLocale());

// A backup's time as the chooser lists it: the date and the time to the
// second in the locale's short forms ("2027/01/04 14:33:05", "1/4/27 2:33:05 PM").
QString timeToTheSecond(const QDateTime& when, const QLocale& locale = QLocale());

} // namespace ravonel::shell

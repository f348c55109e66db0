#pragma once
#include <QString>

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

} // namespace ravonel::shell

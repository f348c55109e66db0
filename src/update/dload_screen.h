#pragma once
#include "shell/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ravonel::update {

class DirectoryList;
class DriveList;
class FileList;

// The firmware update screen: drive, directory and file lists starting at
// the working directory, the file pattern, the chosen file's full path, and
// "バージョンアップ開始", which confirms, runs the transfer window, reports
// the outcome and ends the program.
class DLOAD final : public shell::Screen {
    Q_OBJECT
public:
    DLOAD(shell::AppContext& context, QWidget* menu);

    static shell::ScreenTraits traits();

    DriveList* driveList() const { return drive1_; }
    DirectoryList* directoryList() const { return dir1_; }
    FileList* fileList() const { return file1_; }
    QComboBox* patternBox() const { return combo1_; }
    QLineEdit* pathBox() const { return text1_; }
    QPushButton* startButton() const { return command2_; }
    QPushButton* cancelButton() const { return command1_; }

    // Clicks of the lists as the user makes them.
    void chooseDrive(const QString& rootPath);
    void chooseDirectory(const QString& path);
    void chooseFile(const QString& name);

private:
    void build();
    void startUpdate();
    void cancel();
    void reportAndEnd(bool transferOk, bool adapterUntouched);

    DriveList* drive1_ = nullptr;
    DirectoryList* dir1_ = nullptr;
    FileList* file1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command1_ = nullptr;
};

// Keeps a pattern free of the characters no file name pattern may hold:
// backslash, slash, colon, comma, semicolon, double quotation mark, "<",
// ">" and bar, with the caret rule of the numeric entry filter.
void FilterPatternCharacters(QLineEdit* box);

} // namespace ravonel::update

#pragma once
#include "settings/device_settings.h"
#include "shell/adapter_commands.h"
#include "shell/screen.h"
#include "update/firmware_transfer.h"
#include "update/transfer_window.h"
#include <functional>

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
// the outcome and ends the program. It backs up the program's copy of the
// settings and runs the transfer window on the session with the program given.
// The settings the transfer process wrote back are named by the namer.
class FirmwareUpdateScreen final : public shell::Screen {
    Q_OBJECT
public:
    // Where the windows show a register ("$A1"): "ＴＥＬ１ポート設定 / 通信クラス";
    // empty for one no window shows (it is then named by the register).
    using SettingNamer = std::function<QString(const QString& reg)>;

    FirmwareUpdateScreen(shell::ScreenServices services, shell::AdapterCommands commands,
                         settings::DeviceSettings& copy, TransferWindow::Program transferProgram,
                         const shell::ScreenTraits& traits, QWidget* menu, SettingNamer namer = {});

    DriveList* driveList() const { return driveList_; }
    DirectoryList* directoryList() const { return directoryList_; }
    FileList* fileList() const { return fileList_; }
    QComboBox* patternBox() const { return patternBox_; }
    QLineEdit* pathBox() const { return pathBox_; }
    // The chosen file's size and SHA-256, beside its path.
    QLabel* identityLabel() const { return identityLabel_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // Clicks of the lists as the user makes them.
    void chooseDrive(const QString& rootPath);
    void chooseDirectory(const QString& path);
    void chooseFile(const QString& name);

private:
    void build();
    void showIdentity();
    // The file checks before the confirmation; false after one message box.
    bool fileCanBeSent();
    void startUpdate();
    void cancel();
    void reportAndEnd(const TransferOutcome& outcome);
    void reportSettingsNotKept(const SettingsNotKept& notKept);
    QString settingName(const QString& reg) const;

    shell::AdapterCommands commands_;
    settings::DeviceSettings& copy_;
    TransferWindow::Program transferProgram_;
    SettingNamer namer_;
    QString backupPath_; // the automatic backup taken before the transfer; empty: none was written
    DriveList* driveList_ = nullptr;
    DirectoryList* directoryList_ = nullptr;
    FileList* fileList_ = nullptr;
    QComboBox* patternBox_ = nullptr;
    QLineEdit* pathBox_ = nullptr;
    QLabel* identityLabel_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Keeps a pattern free of the characters no file name pattern may hold:
// backslash, slash, colon, comma, semicolon, double quotation mark, "<",
// ">" and bar, with the caret rule of the numeric entry filter.
void filterPatternCharacters(QLineEdit* box);

} // namespace ravonel::update

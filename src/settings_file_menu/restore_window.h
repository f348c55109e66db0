#pragma once
#include "settings/write_transaction.h"
#include "settings_file_menu/register_places.h"
#include "shell/adapter_commands.h"
#include "shell/screen.h"
#include "shell/window_entry.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace ravonel::settings_file_menu {

// The preview of a restore: every register whose value the file would
// change, by window, setting and the values as that window shows them;
// the registers the adapter's ROM lacks, as skipped. "書き込む" writes the
// differences in the catalogue's order with a progress bar; "ｷｬﾝｾﾙ" sends
// nothing. It writes into the adapter and the program's copy of its
// settings, and names the windows by their captions in the window table.
class RestoreWindow final : public shell::Screen {
    Q_OBJECT
public:
    RestoreWindow(shell::ScreenServices services, shell::AdapterCommands commands, settings::DeviceSettings& copy,
                  shell::WindowTable windows, shell::ScreenTraits traits, QWidget* menu);

    void setPreview(const QString& path, const RestorePreview& preview);

    QTableWidget* list() const { return list_; }
    // A row of the list as it reads: window, setting, adapter's value, file's value.
    QStringList row(int index) const;
    int rowCount() const;
    QPushButton* writeButton() const { return writeButton_; }
    // "元に戻す", shown beside the failure after a failed write while the
    // adapter is still there: writes back what the failed write changed.
    QPushButton* undoButton() const { return undoButton_; }
    QLabel* failureLabel() const { return failureLabel_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QProgressBar* progressBar() const { return progress_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addRow(const QStringList& texts, bool skipped);
    void write();
    void undo();
    // The port closed under a write: the menu leads back through the port choice.
    void leaveIfDeviceLost();
    QList<settings::FileEntry> entries() const; // the writes of the preview
    // The failure as the message box and the label beside "元に戻す" say it.
    QString failureText(const settings::WriteOutcome& outcome) const;
    // "ＴＥＬ１ポート設定 / 通信クラス": where the user finds a register.
    QString describe(const RegisterPlace& place) const;
    // Why an exchange failed, in the window's language (the link layer's
    // phrase is the command line's English).
    QString reasonOf(link::ExchangeFailure failure) const;
    // Places named one after the other, joined as the window's language joins them.
    QString listOf(const QStringList& places) const;

    shell::AdapterCommands commands_;
    settings::DeviceSettings& copy_;
    shell::WindowTable windows_;
    QString path_;
    RestorePreview preview_;
    settings::DeviceSettings before_; // the copy before the write, for "元に戻す"
    qsizetype touched_ = 0;           // how many of the writes the adapter may have taken
    QLabel* fileLabel_;
    QTableWidget* list_;
    QProgressBar* progress_;
    QPushButton* writeButton_;
    QPushButton* cancelButton_;
    QLabel* failureLabel_;
    QPushButton* undoButton_;
};

} // namespace ravonel::settings_file_menu

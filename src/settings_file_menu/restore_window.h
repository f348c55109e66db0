#pragma once
#include "settings_file_menu/register_places.h"
#include "shell/screen.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace ravonel::settings_file_menu {

// The preview of a restore: every register whose value the file would
// change, by window, setting and the values as that window shows them;
// the registers the adapter's ROM lacks, as skipped. "書き込む" writes the
// differences in the catalogue's order with a progress bar; "ｷｬﾝｾﾙ" sends
// nothing.
class RestoreWindow final : public shell::Screen {
    Q_OBJECT
public:
    RestoreWindow(shell::AppContext& context, shell::ScreenTraits traits, QWidget* menu);

    void setPreview(const QString& path, const RestorePreview& preview);

    QTableWidget* list() const { return list_; }
    // A row of the list as it reads: window, setting, adapter's value, file's value.
    QStringList row(int index) const;
    int rowCount() const;
    QPushButton* writeButton() const { return writeButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QProgressBar* progressBar() const { return progress_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addRow(const QStringList& texts, bool skipped);
    void write();
    // "ＴＥＬ１ポート設定 / 通信クラス": where the user finds a register.
    QString describe(const RegisterPlace& place) const;

    QString path_;
    RestorePreview preview_;
    QLabel* fileLabel_;
    QTableWidget* list_;
    QProgressBar* progress_;
    QPushButton* writeButton_;
    QPushButton* cancelButton_;
};

} // namespace ravonel::settings_file_menu

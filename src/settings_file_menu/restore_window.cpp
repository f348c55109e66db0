/*
 * Shows what a restore would change and carries it out on request. The preview fills the list and
 * is kept, since its writes are also what is sent, what a failure is described from and what an
 * undo goes back over; their order must therefore stay the same throughout. Writing first keeps
 * the old copy of the settings, then sends the entries with read-back. On success the window
 * closes. After a failure it stays open for one undo if the port is open and the adapter may have
 * taken something.
 */
#include "settings_file_menu/restore_window.h"
#include "settings_file_menu/problem_text.h"
#include "link/exchange_failure.h"
#include "settings/settings_listing.h"
#include "settings/write_transaction.h"
#include "shell/automatic_backup.h"
#include "shell/busy_guard.h"
#include "shell/window_entry.h"
#include "widgets/form_builder.h"
#include "widgets/plain_controls.h"
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ravonel::settings_file_menu {

// The copy is held by reference: writing and undoing change the caller's settings, which must
// outlive the window.
RestoreWindow::RestoreWindow(shell::ScreenServices services, shell::AdapterCommands commands,
                             settings::DeviceSettings& copy, shell::WindowTable windows, shell::ScreenTraits traits,
                             QWidget* menu)
    : Screen(services, std::move(traits), menu),
      commands_(commands),
      copy_(copy),
      windows_(windows),
      fileLabel_(widgets::makeLabel(QStringLiteral("Label2"), QString())),
      list_(new QTableWidget(0, 4)),
      progress_(new QProgressBar),
      writeButton_(widgets::makeButton(QStringLiteral("Command1"), tr("書き込む"))),
      cancelButton_(widgets::makeButton(QStringLiteral("Command2"), tr("ｷｬﾝｾﾙ"))),
      failureLabel_(widgets::makeLabel(QStringLiteral("Label3"), QString())),
      undoButton_(widgets::makeButton(QStringLiteral("Command3"), tr("元に戻す")))
{
    // Plain text keeps characters such as "<" in a caption or value from being read as markup.
    failureLabel_->setTextFormat(Qt::PlainText);
    failureLabel_->setWordWrap(true);
    // Label and undo button stay hidden until write() has a failure to show.
    failureLabel_->hide();
    undoButton_->hide();
    fileLabel_->setTextFormat(Qt::PlainText);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setHorizontalHeaderLabels({tr("画面"), tr("設定"), tr("本体の値"), tr("ファイルの値")});
    // Four equal columns whose long captions wrap, so that no value hides off to the right.
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list_->verticalHeader()->hide();
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAccessibleName(tr("書き込む設定"));
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    // A QProgressBar whose range is 0 to 0 shows a moving busy bar, so the maximum is at least 1
    // even with nothing to write.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setAccessibleName(tr("書き込み"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(failureLabel_, 1);
    buttons->addWidget(undoButton_);
    buttons->addStretch(1);
    buttons->addWidget(writeButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(widgets::makeLabel(QStringLiteral("Label1"), tr("本体とファイルとで値が違う設定：")));
    layout->addWidget(fileLabel_);
    layout->addWidget(list_, 1);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    // Enter cancels at first, so a restore needs a deliberate press of the write button.
    setDefaultButton(cancelButton_);
    connect(writeButton_, &QPushButton::clicked, this, &RestoreWindow::write);
    connect(undoButton_, &QPushButton::clicked, this, &RestoreWindow::undo);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    // An empty preview gives the window a defined state before the real one arrives, with the
    // write button disabled.
    setPreview(QString(), {});
}

QString RestoreWindow::describe(const RegisterPlace& place) const
{
    return windowCaption(windows_, place.window) + QStringLiteral(" / ") + place.setting;
}

// Rows follow the preview, the writes first and the skipped registers after them, so row i shows
// writes.at(i) as long as i is below the number of writes.
void RestoreWindow::setPreview(const QString& path, const RestorePreview& preview)
{
    path_ = path;
    preview_ = preview;
    fileLabel_->setText(QDir::toNativeSeparators(path));
    list_->setRowCount(0);
    for (const Difference& d : preview.writes)
        addRow({windowCaption(windows_, d.place.window), d.place.setting, d.adapterShows, d.fileShows}, false);
    for (const Difference& d : preview.skipped)
        addRow({windowCaption(windows_, d.place.window), d.place.setting, tr("（このROMにない設定：書き込みません）"),
                d.fileShows},
               true);
    list_->resizeRowsToContents();
    // One step for each register to write; write() moves the bar by the number done.
    progress_->setRange(0, std::max<int>(1, int(preview.writes.size())));
    progress_->setValue(0);
    // A preview holding nothing but skipped registers can be looked at but not written.
    writeButton_->setEnabled(!preview.writes.isEmpty());
}

void RestoreWindow::addRow(const QStringList& texts, bool skipped)
{
    const int row = list_->rowCount();
    list_->insertRow(row);
    for (int column = 0; column < texts.size(); ++column) {
        // The table takes ownership of the item with setItem, so nothing here deletes it.
        auto* item = new QTableWidgetItem(texts.at(column));
        // A disabled item is greyed and cannot be selected, which sets the skipped registers apart
        // from those to be written.
        if (skipped)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        list_->setItem(row, column, item);
    }
}

QStringList RestoreWindow::row(int index) const
{
    QStringList texts;
    for (int column = 0; column < list_->columnCount(); ++column)
        texts << (list_->item(index, column) ? list_->item(index, column)->text() : QString());
    return texts;
}

int RestoreWindow::rowCount() const
{
    return list_->rowCount();
}

// The columns stretch with the window, so wrapped captions need new row heights whenever its width
// changes.
void RestoreWindow::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    list_->resizeRowsToContents();
}

// Keeps the order of the preview, because the counts in the outcome are used as positions in
// preview_.writes.
QList<settings::FileEntry> RestoreWindow::entries() const
{
    QList<settings::FileEntry> entries;
    for (const Difference& d : std::as_const(preview_.writes))
        entries.append(d.entry);
    return entries;
}

// For a write that stopped early. The accepted count is also the index of the entry that failed:
// with 2 accepted out of 5, entries 0 and 1 are listed as written and entry 2 is named in the
// reason. The count must be below the number of writes, or there is no failed entry to look up.
QString RestoreWindow::failureText(const settings::WriteOutcome& outcome) const
{
    QStringList done;
    for (qsizetype i = 0; i < outcome.accepted; ++i)
        done << describe(preview_.writes.at(i).place);
    const Difference& failed = preview_.writes.at(outcome.accepted);
    QString what;
    switch (outcome.end) {
    case settings::WriteOutcome::End::Written:
        break;
    case settings::WriteOutcome::End::WriteFailed:
        what = tr("%1 を書き込めませんでした（%2）。")
                   .arg(describe(failed.place), reasonOf(outcome.failure.exchange));
        break;
    case settings::WriteOutcome::End::ReadBackFailed:
        what = tr("%1 を書き込みましたが、読み返せませんでした（%2）。")
                   .arg(describe(failed.place), reasonOf(outcome.readBack.exchange));
        break;
    // The value sent is worded as its window shows it, while the value the adapter kept is given
    // in the form of the listing.
    case settings::WriteOutcome::End::Mismatch:
        what = tr("%1 に %2 を書き込みましたが、本体は %3 のままです。")
                   .arg(describe(failed.place), failed.fileShows, settings::listedValue(outcome.held));
        break;
    }
    // The first CR ends the reason; write() relies on this when it cuts out the first line for the
    // label.
    return what + tr("\r書き込んだ設定：%1\rほかの設定は送っていません。")
                      .arg(done.isEmpty() ? tr("なし") : listOf(done));
}

QString RestoreWindow::reasonOf(link::ExchangeFailure failure) const
{
    switch (failure) {
    case link::ExchangeFailure::WriteFailed:
        return tr("コマンドを送れませんでした");
    case link::ExchangeFailure::DeviceGone:
        return tr("デバイスがなくなりました");
    case link::ExchangeFailure::ErrorReply:
        return tr("本体がERRORを返しました");
    case link::ExchangeFailure::NoReply:
        return tr("応答がありません");
    case link::ExchangeFailure::UnexpectedForm:
        return tr("応答の形が違います");
    case link::ExchangeFailure::ReplyTooLong:
        return tr("応答が終わりません");
    // No cause was recorded, so this ends in the same text as a value not listed here.
    case link::ExchangeFailure::None:
        break;
    }
    return tr("原因は不明です");
}

QString RestoreWindow::listOf(const QStringList& places) const
{
    //: Between two places in a list of settings.
    return places.join(tr("、"));
}

void RestoreWindow::write()
{
    link::AdapterSession& session = commands_.session;
    // What the restore overwrites is kept first, as before a reset.
    if (!preview_.writes.isEmpty())
        shell::writeAutomaticBackup(commands_, copy_, settings::BackupOperation::BeforeRestore, this);
    // Must come before writeEntries, which changes the copy as it goes; undo() takes the old
    // values from here.
    before_ = copy_;
    settings::WriteOutcome outcome;
    bool written = false;
    {
        // The guard lasts for this block alone, so it has ended before the message boxes below
        // open or the window closes.
        const shell::BusyGuard busy(services().commBusy, {writeButton_, cancelButton_});
        // Each register is read back: an adapter that answers OK but keeps its value is caught.
        written = settings::writeEntries(session.exchange, copy_, entries(), settings::ReadBack::Yes, outcome,
                                         [this](int done, int) { progress_->setValue(done); });
    }
    if (written) {
        commands_.messages.show(this, windowTitle(),
                                tr("%n 件の設定を書き込みました。", nullptr, int(preview_.writes.size())),
                                shell::MessageStyle::Ok);
        close();
        return;
    }
    // The failed register's value may be in the copy, though the adapter may not hold it.
    session.markSettingsMayDiffer();
    // Built from the outcome while preview_ still holds the entries that were sent.
    const QString text = failureText(outcome);
    commands_.messages.show(this, shell::errorTitle(), text, shell::MessageStyle::OkExclamation);
    touched_ = outcome.touched();
    // Undo needs an open port and at least one write the adapter may have taken. Without either
    // there is nothing the window could still offer, so it closes.
    if (!session.serial.isOpen() || touched_ == 0) {
        close();
        leaveIfDeviceLost();
        return;
    }
    // The window stays with the failure and "元に戻す" beside it.
    failureLabel_->setText(text.section(u'\r', 0, 0));
    failureLabel_->show();
    undoButton_->show();
    // A second write would replace before_ with the partly written copy, and the values to go back
    // to would be lost.
    writeButton_->setEnabled(false);
    // Enter now chooses the undo instead of cancelling.
    setDefaultButton(undoButton_);
}

void RestoreWindow::undo()
{
    settings::UndoOutcome outcome;
    bool undone = false;
    {
        const shell::BusyGuard busy(services().commBusy, {undoButton_, cancelButton_});
        // Gets the full list together with touched_, so that it can tell the entries the adapter
        // may have taken from those that were not sent.
        undone = settings::undoEntries(commands_.session.exchange, copy_, before_, entries(), touched_, outcome);
    }
    if (undone) {
        commands_.messages.show(this, windowTitle(),
                                tr("%n 件の設定を元に戻しました。", nullptr, int(outcome.undone.size())),
                                shell::MessageStyle::Ok);
    } else {
        // The outcome holds entries without their places, so each is matched by key with the
        // preview to name its window and setting.
        QStringList left;
        for (const settings::FileEntry& entry : std::as_const(outcome.notUndone))
            for (const Difference& d : std::as_const(preview_.writes))
                if (d.entry.key == entry.key)
                    left << describe(d.place);
        commands_.messages.show(
            this, shell::errorTitle(),
            tr("元に戻せなかった設定：%1（%2）")
                .arg(listOf(left), reasonOf(outcome.firstFailure)),
            shell::MessageStyle::OkExclamation);
    }
    // Closes whether or not the undo worked: it is offered once, and a setting that could not be
    // put back has been named in the message.
    close();
    leaveIfDeviceLost();
}

void RestoreWindow::leaveIfDeviceLost()
{
    // The callback may be unset, so it is tested before the call. While the port is open this does
    // nothing, which lets callers use it without checking first.
    if (!commands_.session.serial.isOpen() && commands_.deviceLost)
        commands_.deviceLost();
}

} // namespace ravonel::settings_file_menu

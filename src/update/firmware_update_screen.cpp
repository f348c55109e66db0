/*
 * Lets the user pick a firmware file, checks it and takes the update through to the closing of the
 * program. The drive list steers the directory list, which steers the file list, and the chosen
 * name ends up as a full path in pathBox_, where the later steps read it. startUpdate() checks the
 * file, asks for confirmation, writes the backup and runs the transfer window, in that order.
 * reportAndEnd() then shows the outcome and closes this screen and the main menu, while cancel()
 * leaves without a transfer.
 */
#include "update/firmware_update_screen.h"
#include "shell/automatic_backup.h"
#include "widgets/digit_filter.h"
#include "widgets/font_fit.h"
#include "widgets/plain_controls.h"
#include "shell/center_on_screen.h"
#include "shell/message_boxes.h"
#include "update/folder_lists.h"
#include "update/firmware_image.h"
#include "link/trace_recorder.h"
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::update {

namespace {
constexpr double startButtonPointSize = 14.25;
// Given to the file list, the box's only entry and its edit text alike, so that all three agree
// when the screen opens.
const QString initialPattern = QStringLiteral("*.BIN");

// The wildcards "*" and "?" are not in the list and pass, as patterns such as "*.BIN" need them.
bool allowedInPattern(QChar c)
{
    static const QString forbidden = QStringLiteral("\\/:,;\"<>|");
    return !forbidden.contains(c);
}

// The caption's text doubles as the control's accessible name, so a screen reader announces what
// the label shows. The label has no parent until the caller puts it into a layout.
QLabel* caption(const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}
} // namespace

void filterPatternCharacters(QLineEdit* box)
{
    widgets::filterCharacters(box, allowedInPattern);
}

FirmwareUpdateScreen::FirmwareUpdateScreen(shell::ScreenServices services, shell::AdapterCommands commands,
                                           settings::DeviceSettings& copy, TransferWindow::Program transferProgram,
                                           const shell::ScreenTraits& traits, QWidget* menu, SettingNamer namer)
    : Screen(services, traits, menu), commands_(commands), copy_(copy), transferProgram_(std::move(transferProgram)),
      namer_(std::move(namer))
{
    // Has to come first: the list pointers used below are null until build() has created the
    // widgets.
    build();
    // The lists start at the working directory.
    const QString start = QDir::currentPath();
    directoryList_->setPath(start);
    fileList_->setPath(start);
    driveList_->showDriveOf(start);
}

// The widgets are created without a parent; adding them to the grid, which is installed on body(),
// makes body() their owner. A widget left out of the grid would have no owner and no place on the
// screen.
void FirmwareUpdateScreen::build()
{
    driveList_ = new DriveList;
    driveList_->setObjectName(QStringLiteral("Drive1"));
    driveList_->setAccessibleName(tr("ドライブ"));
    directoryList_ = new DirectoryList;
    directoryList_->setObjectName(QStringLiteral("Dir1"));
    fileList_ = new FileList;
    fileList_->setObjectName(QStringLiteral("File1"));
    fileList_->setPattern(initialPattern);
    patternBox_ = new QComboBox;
    patternBox_->setObjectName(QStringLiteral("Combo1"));
    patternBox_->setEditable(true);
    // Without this, pressing Return in the box would add the typed pattern to its entries.
    patternBox_->setInsertPolicy(QComboBox::NoInsert);
    patternBox_->addItem(initialPattern);
    patternBox_->setEditText(initialPattern);
    patternBox_->setAccessibleName(tr("ファイルの種類"));
    pathBox_ = new QLineEdit;
    pathBox_->setObjectName(QStringLiteral("Text1"));
    // The user cannot type a path here; it comes from chooseFile(), which also brings the digest
    // label up to date.
    pathBox_->setReadOnly(true);
    identityLabel_ = new QLabel;
    identityLabel_->setObjectName(QStringLiteral("LabelDigest"));
    identityLabel_->setWordWrap(true);
    // Lets the user select and copy the digest, for instance to compare it with a published one.
    identityLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QLabel* fileCaption = caption(QStringLiteral("Label1"), tr("ファイル"), fileList_);
    QLabel* directoryCaption = caption(QStringLiteral("Label2"), tr("ディレクトリ"), directoryList_);
    QLabel* pathCaption = caption(QStringLiteral("Label3"), tr("バージョンアップファイル"), pathBox_);

    startButton_ = widgets::makeButton(QStringLiteral("Command2"), tr("バージョンアップ開始"));
    cancelButton_ = widgets::makeButton(QStringLiteral("Command1"), tr("ｷｬﾝｾﾙ"));
    widgets::setPointSize(startButton_, startButtonPointSize);

    // Files on the left with the pattern below them, directories on the
    // right with the drives below them; the chosen path and the buttons last.
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(10, 6, 10, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(fileCaption, 0, 0);
    grid->addWidget(directoryCaption, 0, 1);
    grid->addWidget(fileList_, 1, 0);
    grid->addWidget(directoryList_, 1, 1);
    grid->addWidget(patternBox_, 2, 0);
    grid->addWidget(driveList_, 2, 1);
    grid->addWidget(pathCaption, 3, 0, 1, 2);
    grid->addWidget(pathBox_, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // The stretch factors 2 and 1 give the start button about twice the cancel button's share of
    // the width.
    buttons->addWidget(startButton_, 2);
    buttons->addWidget(cancelButton_, 1);
    grid->addWidget(identityLabel_, 5, 0, 1, 2);
    grid->addLayout(buttons, 6, 0, 1, 2);
    // Only the row of the two lists takes up extra height; the equal column stretches below share
    // the width between them.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowMinimumHeight(6, 4);

    connect(driveList_, &DriveList::driveChosen, this, &FirmwareUpdateScreen::chooseDrive);
    connect(directoryList_, &DirectoryList::pathChanged, this, [this](const QString& path) { fileList_->setPath(path); });
    // The filter runs first; the list then follows the pattern as it stands.
    QLineEdit* patternEdit = patternBox_->lineEdit();
    // Qt calls slots in the order they were connected, so this connection has to stay ahead of the
    // next one.
    connect(patternEdit, &QLineEdit::textChanged, patternEdit, [patternEdit] { filterPatternCharacters(patternEdit); });
    connect(patternEdit, &QLineEdit::textChanged, this, [this] { fileList_->setPattern(patternBox_->currentText()); });
    // Covers picking the entry whose text is already in the box, which changes no text and so
    // sends no textChanged.
    connect(patternBox_, &QComboBox::activated, this, [this] { fileList_->setPattern(patternBox_->currentText()); });
    // Only the user chooses a file: a click, or a selection by keyboard
    // (arrow keys, space). The current item that the list takes with the
    // focus, before anything is selected, is no choice.
    connect(fileList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseFile(item->text()); });
    // A click that also changes the selection reaches chooseFile() twice with the same name, which
    // only sets the same path again. An emptied selection is passed over, so the path chosen last
    // stays in the box.
    connect(fileList_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = fileList_->selectedItems();
        if (!selected.isEmpty())
            chooseFile(selected.first()->text());
    });
    connect(startButton_, &QPushButton::clicked, this, &FirmwareUpdateScreen::startUpdate);
    connect(cancelButton_, &QPushButton::clicked, this, &FirmwareUpdateScreen::cancel);
}

void FirmwareUpdateScreen::chooseDrive(const QString& rootPath)
{
    // The file list is asked only when the directory list has taken the new root. If either
    // refuses, the drive list is set back to the drive of the path the directory list then holds,
    // so the two do not disagree.
    if (!directoryList_->setPath(rootPath) || !fileList_->setPath(rootPath)) {
        driveList_->showDriveOf(directoryList_->path());
        return;
    }
    driveList_->showDriveOf(rootPath);
}

void FirmwareUpdateScreen::chooseDirectory(const QString& path)
{
    // The file list gets the path as the directory list holds it, not the argument, and is left
    // alone when the directory was refused.
    if (directoryList_->setPath(path))
        fileList_->setPath(directoryList_->path());
}

void FirmwareUpdateScreen::chooseFile(const QString& name)
{
    // A root such as "/" already ends in a separator and gets no second one: "/" and "A.BIN" give
    // "/A.BIN". Both kinds are tested because Qt's own paths use "/" even where the native
    // separator is a backslash.
    QString path = fileList_->path();
    if (!path.endsWith(QDir::separator()) && !path.endsWith(QLatin1Char('/')))
        path += QDir::separator();
    // The box holds the path in native form, so whoever loads the file from it converts it back
    // with fromNativeSeparators().
    pathBox_->setText(QDir::toNativeSeparators(path + name));
    showIdentity();
}

// The digest in four groups of sixteen, so that the label can wrap it.
void FirmwareUpdateScreen::showIdentity()
{
    const FirmwareImage image = loadFirmwareImage(QDir::fromNativeSeparators(pathBox_->text()));
    if (image.problem == ImageProblem::SettingsFile || image.problem == ImageProblem::PlainText) {
        identityLabel_->setText(tr("バージョンアップファイルではありません"));
        return;
    }
    // A file that is missing, unreadable or empty just blanks the label; the message box for it is
    // left to fileCanBeSent().
    if (!image.ok()) {
        identityLabel_->clear();
        return;
    }
    QStringList groups;
    for (qsizetype at = 0; at < image.sha256.size(); at += 16)
        groups << QString::fromLatin1(image.sha256.mid(at, 16));
    identityLabel_->setText(tr("%1 バイト　SHA-256 %2").arg(image.bytes.size()).arg(groups.join(u' ')));
}

// Reads the file again, since it may have changed or gone since it was chosen, and refreshes the
// label so that the confirmation appears beside the current digest. The image loaded here serves
// the check alone; the transfer window is given the path.
bool FirmwareUpdateScreen::fileCanBeSent()
{
    const FirmwareImage image = loadFirmwareImage(QDir::fromNativeSeparators(pathBox_->text()));
    showIdentity();
    if (image.ok())
        return true;
    if (image.problem == ImageProblem::SettingsFile || image.problem == ImageProblem::PlainText)
        commands_.messages.show(this, tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ"), tr("選択したファイルはバージョンアップファイルではありません。"),
                                shell::MessageStyle::OkExclamation);
    else
        shell::showFileReadError(commands_.messages, this);
    return false;
}

void FirmwareUpdateScreen::startUpdate()
{
    // An empty path box ends this without a message; for a file that fails the check,
    // fileCanBeSent() has already shown one.
    if (pathBox_->text().isEmpty() || !fileCanBeSent())
        return;
    const shell::MessageAnswer answer = commands_.messages.show(this, tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ実行の確認"),
                                                                tr("本当に実行してよろしいですか？"),
                                                                shell::MessageStyle::OkCancelExclamation);
    // Up to this point nothing has been written, so any answer but Ok leaves everything as it was.
    if (answer != shell::MessageAnswer::Ok)
        return;
    // One backup per update, taken here before the transfer starts (a
    // transfer run by "ravonelctl update" is to be given --no-backup).
    backupPath_ = shell::writeAutomaticBackup(commands_, copy_, settings::BackupOperation::BeforeUpdate, this);
    TransferOutcome outcome;
    {
        // The inner block destroys the transfer window before reportAndEnd() shows its messages
        // and closes this screen; the outcome is declared outside so that it outlives the window.
        TransferWindow window(commands_.session, commands_.messages, transferProgram_, this);
        outcome = window.runTransfer(pathBox_->text());
    }
    reportAndEnd(outcome);
}

void FirmwareUpdateScreen::reportAndEnd(const TransferOutcome& outcome)
{
    shell::MessageBoxes& messages = commands_.messages;
    const bool transferOk = outcome.succeeded();
    const bool adapterUntouched = outcome.adapterUntouched();
    if (transferOk)
        messages.show(this, tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了"), tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟが終了しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。"),
                      shell::MessageStyle::Ok);
    else
        messages.show(this, tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ失敗"), tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟに失敗しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。"),
                      shell::MessageStyle::OkExclamation);
    // The settings the update had changed, which the transfer process wrote
    // back and stored after the adapter's new identification.
    if (transferOk && outcome.settingsNotKept)
        reportSettingsNotKept(*outcome.settingsNotKept);
    else if (transferOk && !outcome.settingsKept.isEmpty()) {
        QStringList lines;
        for (const QString& assignment : outcome.settingsKept) {
            // "$A1=2" is split into the register "$A1" and the value "2", and a named register is
            // shown as its place, a full-width colon and the value. The assignment stays as it is
            // when the register has no name or there is no "=" after at least one character.
            const qsizetype equals = assignment.indexOf(u'=');
            const QString place = equals > 0 ? settingName(assignment.left(equals)) : QString();
            lines << (place.isEmpty() || place == assignment.left(equals) ? assignment
                                                                           : place + tr("：") + assignment.mid(equals + 1));
        }
        messages.show(this, tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了"),
                      tr("次の設定をバージョンアップ前の値に戻して保存しました。") + u'\r' + lines.join(u'\r'),
                      shell::MessageStyle::Ok);
    }
    // An adapter that never entered download mode keeps its state, so the
    // end goes through the ordinary shutdown and its question whether to
    // store this session's settings.
    if (!adapterUntouched)
        commands_.session.updateBegan();
    hide();
    close();
    // menu() may be null; then this screen is all there is to close.
    if (QWidget* mainMenu = menu())
        mainMenu->close();
}

QString FirmwareUpdateScreen::settingName(const QString& reg) const
{
    // Calling an empty std::function throws, so a screen built without a namer skips the call and
    // falls back to the register itself.
    const QString place = namer_ ? namer_(reg) : QString();
    return place.isEmpty() ? reg : place;
}

// The firmware is updated, but the settings from before it are not all back
// in the adapter: what failed, where they are kept and how to finish.
void FirmwareUpdateScreen::reportSettingsNotKept(const SettingsNotKept& notKept)
{
    // The text is put together in up to three parts, divided by carriage returns: the step that
    // failed, where the earlier settings are kept, and the command that finishes the job.
    QString text;
    switch (notKept.step) {
    case SettingsNotKept::Step::Reading:
        text = tr("バージョンアップ後の設定を読み出せなかったため、バージョンアップ前の設定を書き戻せませんでした。");
        break;
    case SettingsNotKept::Step::Writing:
        text = tr("バージョンアップ前の設定「%1」を書き戻せませんでした。書き戻した設定は保存されていません。")
                   .arg(settingName(notKept.setting));
        break;
    case SettingsNotKept::Step::Storing:
        text = tr("書き戻した設定を保存できませんでした。電源を切るまでの設定です。");
        break;
    }
    text += u'\r';
    // The path was set by startUpdate() just before this transfer; it is empty when no backup was
    // written, and the text then says so.
    text += backupPath_.isEmpty() ? tr("バージョンアップ前の設定のバックアップはありません。")
                                  : tr("バージョンアップ前の設定はバックアップ %1 に残しています。")
                                        .arg(QDir::toNativeSeparators(backupPath_));
    // Without a file to finish from there is no command to offer, and the message ends with the
    // backup.
    if (!notKept.finishFile.isEmpty())
        text += u'\r' + tr("次のコマンドで書き戻しを終えてください：") + u'\r'
            + finishingCommand(QString::fromLatin1(link::quoteTraceBytes(notKept.finishFile.toUtf8())));
    commands_.messages.show(this, tr("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了"), text, shell::MessageStyle::OkExclamation);
}

void FirmwareUpdateScreen::cancel()
{
    // Fetched to serve as the parent of the message below, because this screen is already closed
    // when it appears.
    QWidget* mainMenu = menu();
    close();
    // Leaving is not held up by an unfinished update; the user is only told of it once the screen
    // has closed.
    if (commands_.session.deviceState() == link::UpdateUnfinished)
        shell::showUpdateIncomplete(commands_.messages, mainMenu);
}

} // namespace ravonel::update

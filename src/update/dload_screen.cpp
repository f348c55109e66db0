/*
 * Lets the user pick a firmware file and starts its transfer. Drive, directory and pattern choices
 * all end in the file list, and a chosen file name is joined to that list's path in the read-only
 * path box, the one place startUpdate() reads the file from. After the confirmation a DL_EXE
 * window runs the transfer and returns its outcome, from which reportAndEnd() picks the message,
 * settles the shared device state and closes this screen and the menu. cancel() closes only this
 * screen. build() must run first, since it creates the widgets that the constructor then points at
 * the working directory.
 */
#include "update/dload_screen.h"
#include "widgets/digit_filter.h"
#include "widgets/font_fit.h"
#include "widgets/plain_controls.h"
#include "shell/center_on_screen.h"
#include "shell/message_boxes.h"
#include "update/dl_exe.h"
#include "update/folder_lists.h"
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravonel::update {

namespace {
constexpr int helpContext = 10;
constexpr double startButtonPointSize = 14.25;
const QString initialPattern = QStringLiteral("*.BIN");

bool allowedInPattern(QChar c)
{
    // The wildcards * and ? are not in the list, so a pattern such as *.BIN passes unchanged.
    static const QString forbidden = QStringLiteral("\\/:,;\"<>|");
    return !forbidden.contains(c);
}

QLabel* caption(const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}
} // namespace

void FilterPatternCharacters(QLineEdit* box)
{
    widgets::filterCharacters(box, allowedInPattern);
}

shell::ScreenTraits DLOAD::traits()
{
    return {QStringLiteral("DLOAD"), QStringLiteral("バージョンアップ"), QStringLiteral("HELP_DLOAD"), helpContext,
            false};
}

DLOAD::DLOAD(shell::AppContext& context, QWidget* menu) : Screen(context, traits(), menu)
{
    build();
    // The lists start at the working directory.
    const QString start = QDir::currentPath();
    dir1_->setPath(start);
    file1_->setPath(start);
    drive1_->showDriveOf(start);
}

void DLOAD::build()
{
    drive1_ = new DriveList;
    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->setAccessibleName(QStringLiteral("ドライブ"));
    dir1_ = new DirectoryList;
    dir1_->setObjectName(QStringLiteral("Dir1"));
    file1_ = new FileList;
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setPattern(initialPattern);
    combo1_ = new QComboBox;
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    // A typed pattern is not added to the drop-down list when Enter is pressed; the list keeps its
    // single entry.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->addItem(initialPattern);
    combo1_->setEditText(initialPattern);
    combo1_->setAccessibleName(QStringLiteral("ファイルの種類"));
    text1_ = new QLineEdit;
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);

    QLabel* label1 = caption(QStringLiteral("Label1"), QStringLiteral("ファイル"), file1_);
    QLabel* label2 = caption(QStringLiteral("Label2"), QStringLiteral("ディレクトリ"), dir1_);
    QLabel* label3 = caption(QStringLiteral("Label3"), QStringLiteral("バージョンアップファイル"), text1_);

    command2_ = widgets::makeButton(QStringLiteral("Command2"), QStringLiteral("バージョンアップ開始"));
    command1_ = widgets::makeButton(QStringLiteral("Command1"), QStringLiteral("ｷｬﾝｾﾙ"));
    widgets::setPointSize(command2_, startButtonPointSize);

    // Files on the left with the pattern below them, directories on the
    // right with the drives below them; the chosen path and the buttons last.
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(10, 6, 10, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(label2, 0, 1);
    grid->addWidget(file1_, 1, 0);
    grid->addWidget(dir1_, 1, 1);
    grid->addWidget(combo1_, 2, 0);
    grid->addWidget(drive1_, 2, 1);
    grid->addWidget(label3, 3, 0, 1, 2);
    grid->addWidget(text1_, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(command2_, 2);
    buttons->addWidget(command1_, 1);
    grid->addLayout(buttons, 5, 0, 1, 2);
    // The row with the two lists takes the spare height when the window grows.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowMinimumHeight(5, 4);

    connect(drive1_, &DriveList::driveChosen, this, &DLOAD::chooseDrive);
    connect(dir1_, &DirectoryList::pathChanged, this, [this](const QString& path) { file1_->setPath(path); });
    // The filter runs first; the list then follows the pattern as it stands.
    QLineEdit* patternEdit = combo1_->lineEdit();
    // Qt calls slots in the order they were connected, so swapping this line with the next would
    // hand the list a pattern that still holds forbidden characters.
    connect(patternEdit, &QLineEdit::textChanged, patternEdit, [patternEdit] { FilterPatternCharacters(patternEdit); });
    connect(patternEdit, &QLineEdit::textChanged, this, [this] { file1_->setPattern(combo1_->currentText()); });
    // Picking an entry whose text is already in the box changes no text, so textChanged stays
    // silent; activated still comes.
    connect(combo1_, &QComboBox::activated, this, [this] { file1_->setPattern(combo1_->currentText()); });
    // Only the user chooses a file: a click, or a selection by keyboard
    // (arrow keys, space). The current item that the list takes with the
    // focus, before anything is selected, is no choice.
    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseFile(item->text()); });
    connect(file1_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = file1_->selectedItems();
        // A selection that has just been emptied leaves the last chosen path in the box.
        if (!selected.isEmpty())
            chooseFile(selected.first()->text());
    });
    connect(command2_, &QPushButton::clicked, this, &DLOAD::startUpdate);
    connect(command1_, &QPushButton::clicked, this, &DLOAD::cancel);
}

void DLOAD::chooseDrive(const QString& rootPath)
{
    // The file list is tried only after the directory list has taken the new root. If either
    // refuses, the drive box follows whatever path the directory list then holds.
    if (!dir1_->setPath(rootPath) || !file1_->setPath(rootPath)) {
        drive1_->showDriveOf(dir1_->path());
        return;
    }
    drive1_->showDriveOf(rootPath);
}

void DLOAD::chooseDirectory(const QString& path)
{
    if (dir1_->setPath(path))
        file1_->setPath(dir1_->path());
}

void DLOAD::chooseFile(const QString& name)
{
    QString path = file1_->path();
    // A root already ends in a separator: "/" and "A.BIN" give "/A.BIN", while "/fw" and "A.BIN"
    // give "/fw/A.BIN". Both characters are tested because Qt writes paths with "/" even where the
    // system's separator is a backslash.
    if (!path.endsWith(QDir::separator()) && !path.endsWith(QLatin1Char('/')))
        path += QDir::separator();
    text1_->setText(QDir::toNativeSeparators(path + name));
}

void DLOAD::startUpdate()
{
    if (text1_->text().isEmpty())
        return;
    shell::AppContext& c = context();
    const shell::MessageAnswer answer = c.messages.show(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ実行の確認"),
                                                        QStringLiteral("本当に実行してよろしいですか？"),
                                                        shell::MessageStyle::OkCancelExclamation);
    if (answer != shell::MessageAnswer::Ok)
        return;
    // The window lives on the stack and is destroyed before its parent, so Qt does not delete it a
    // second time.
    DL_EXE window(c, text1_->text(), this);
    const TransferOutcome outcome = window.runTransfer();
    // A file that could not be loaded also arrives here, as a failure with the adapter untouched.
    reportAndEnd(outcome.succeeded(), outcome.adapterUntouched());
}

void DLOAD::reportAndEnd(bool transferOk, bool adapterUntouched)
{
    shell::AppContext& c = context();
    if (transferOk)
        c.messages.show(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了"),
                        QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟが終了しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。"),
                        shell::MessageStyle::Ok);
    else
        c.messages.show(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ失敗"),
                        QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟに失敗しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。"),
                        shell::MessageStyle::OkExclamation);
    // An adapter that never entered download mode keeps its state, so the
    // end goes through the ordinary shutdown and its question whether to
    // store this session's settings.
    if (!adapterUntouched)
        c.deviceState() = link::UpdateUnfinished;
    // The device state has to be settled by now, because closing the menu below leads into the
    // shutdown that depends on it.
    hide();
    close();
    if (QWidget* mainMenu = menu())
        mainMenu->close();
}

void DLOAD::cancel()
{
    QWidget* mainMenu = menu();
    close();
    // The message belongs to the menu, as this screen is already closed.
    if (context().deviceState() == link::UpdateUnfinished)
        shell::ShowUpdateIncomplete(context().messages, mainMenu);
}

} // namespace ravonel::update

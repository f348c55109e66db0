// The update screens against the emulated adapter, on the accelerated clock.
#include "test_registry.h"
#include "layout_check.h"
#include "app/windows.h"
#include "emulated_app.h"
#include "settings/backup_store.h"
#include "settings/settings_listing.h"
#include "shell/main_menu.h"
#include "update/transfer_window.h"
#include "update/firmware_update_screen.h"
#include "update/folder_lists.h"
#include "sample_image.h"
#include <QCryptographicHash>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace ravonel;
using shell::MessageAnswer;
using update::FirmwareUpdateScreen;

namespace {

// The expected texts are compared whole and in order, so half-width kana, full-width characters
// and the \r line breaks all count. A reworded message has to be changed here as well.
const QString confirmation = QStringLiteral("本当に実行してよろしいですか？");
const QString succeeded = QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟが終了しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。");
const QString failed = QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟに失敗しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。");
const QString commandError = QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ");
const QString fileError = QStringLiteral("ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ");
const QString saveQuestionTitle = QStringLiteral("保存");
const QString incomplete = QStringLiteral("Ravonelがバージョンアップ未完状態のため、\r"
                                          "バージョンアップ以外の機能を実行することができません。");

// Bytes without CR, so that no part of the image reads as a command line.
// Binary, as a firmware image is: a text file is refused before anything is sent.
QByteArray image(int size)
{
    return test::sampleImage(size);
}

// What a transfer sent beyond the transfer process's identifications of the
// adapter ("ATI3") and its reads before and after (the queries).
QList<QByteArray> changingCommands(QList<QByteArray> lines)
{
    // The list comes in by value, so the caller's copy is untouched and the order of the remaining
    // lines is kept. For example ATI3, AT$A1?, AT&#Q6, AT$A1=2 becomes AT&#Q6, AT$A1=2: a line
    // ending in a question mark only reads, while an assignment stays.
    lines.removeIf([](const QByteArray& line) {
        return line == "ATI3" || line == "ATI4" || line.endsWith('?') || line.startsWith("AT$N0");
    });
    return lines;
}

// The adapter ends an image after a short gap, as the accelerated clock
// shortens the program's own waits.
emulator::Config downloadConfig()
{
    emulator::Config config;
    config.downloadGapMs = 150;
    // settingsLostInTheUpdateAreWrittenBack looks for this text again as the romText line of the
    // file that finishes the work, so the two must agree.
    config.newRomText = "ROM Version V1.70";
    return config;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// gets its own directory, adapter, menu and screen. A test first writes its files, then calls
// start() and open(), and from there drives the real widgets; the emulated adapter records the
// commands and the message list records what the user would have seen.
class TestFirmwareUpdateScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opensFromTheMainMenuAtTheWorkingDirectory();
    void patternFilterAndList_data();
    void patternFilterAndList();
    void chosenPathJoinsWithOneSeparator();
    void directoryAndDriveChanges();
    void startWithoutFileOrConfirmationSendsNothing();
    void onlyTheUserChoosesAFile();
    void successfulUpdateEndsTheProgram();
    void settingsLostInTheUpdateAreWrittenBack_data();
    void settingsLostInTheUpdateAreWrittenBack();
    void failedTransfers_data();
    void failedTransfers();
    void fileProblemsSendNothing_data();
    void fileProblemsSendNothing();
    void cancelShowsTheNoticeOnlyWhileUnfinished_data();
    void cancelShowsTheNoticeOnlyWhileUnfinished();
    void everyControlWholeAtDesktopFonts_data();
    void everyControlWholeAtDesktopFonts();

private:
    // Returns false when connecting to or reading the emulated adapter fails, in which case there
    // is no menu and open() must not be called. Tests therefore wrap the call in QVERIFY.
    bool start(emulator::Config config = downloadConfig());
    FirmwareUpdateScreen* open();
    void writeFile(const QString& name, const QByteArray& bytes);
    // Chooses the file, presses the start button and answers the confirmation.
    void runUpdate(const QString& name);

    // Serves as working directory, as the place of the image files and, in its "state" entry, as
    // the place of backups and outcomes.
    std::unique_ptr<QTemporaryDir> dir;
    QString previousDir;
    // The menu is built on this object's context, so the app is created before the menu and
    // released after it.
    std::unique_ptr<test::EmulatedApp> app;
    std::unique_ptr<shell::MainMenu> menu;
    // A QPointer turns null when the screen is destroyed. The tests rely on this to tell a closed
    // screen from one that stayed, and cleanup() relies on it to avoid a second delete.
    QPointer<FirmwareUpdateScreen> screen;
    // Counts the menu's ended signal, so a test can tell one end of the program from none or from
    // two.
    int ended = 0;
};

void TestFirmwareUpdateScreen::init()
{
    // A new directory for each row keeps files and backups of one row out of the next;
    // successfulUpdateEndsTheProgram counts on finding exactly one backup.
    dir = std::make_unique<QTemporaryDir>();
    // The transfer process runs on the accelerated clock too, and keeps
    // its outcome in the test's own directory.
    if (!qEnvironmentVariableIsSet("RAVONEL_TEST_CLOCK_FACTOR"))
        qputenv("RAVONEL_TEST_CLOCK_FACTOR", "10");
    // Set before start(), so that both the program under test and the process it launches later
    // find the same state directory.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir->filePath(QStringLiteral("state"))));
    previousDir = QDir::currentPath();
    // The screen opens at the working directory, so this has to happen before open(). The earlier
    // directory is saved first, because cleanup() goes back to it.
    QDir::setCurrent(dir->path());
    ended = 0;
}

void TestFirmwareUpdateScreen::cleanup()
{
    // Goes first, while the menu and the context still exist. After a successful update or a
    // cancel the pointer is already null, and deleting null does nothing.
    delete screen;
    menu.reset();
    app.reset();
    // The process leaves the temporary directory before that directory is removed, so the working
    // directory never points at a deleted path.
    QDir::setCurrent(previousDir);
    dir.reset();
    QApplication::setFont(QFont());
}

bool TestFirmwareUpdateScreen::start(emulator::Config config)
{
    app = std::make_unique<test::EmulatedApp>(std::move(config));
    if (!app->connectAndRead())
        return false;
    app->context->windows = app::windows();
    app->context->transferProgram = QStringLiteral(RAVONELCTL_PATH);
    menu = std::make_unique<shell::MainMenu>(*app->context);
    QObject::connect(menu.get(), &shell::MainMenu::ended, [this] { ++ended; });
    // A fixed position that opensFromTheMainMenuAtTheWorkingDirectory expects the update screen to
    // take over: changing it here means changing the point compared there.
    menu->move(120, 90);
    menu->show();
    return true;
}

FirmwareUpdateScreen* TestFirmwareUpdateScreen::open()
{
    // The click opens the screen before it returns, but gives no pointer to it. The screen is
    // therefore looked up among the visible top-level windows; if none is found the result is null
    // and the caller's QVERIFY fails.
    menu->button(QStringLiteral("Command8"))->click();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<FirmwareUpdateScreen*>(w); s && s->isVisible())
            screen = s;
    }
    return screen;
}

void TestFirmwareUpdateScreen::writeFile(const QString& name, const QByteArray& bytes)
{
    // Opening with WriteOnly truncates, so a second call with the same name replaces the content.
    // The bytes are flushed and the file is closed when the object goes out of scope, before the
    // caller continues.
    QFile file(dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestFirmwareUpdateScreen::runUpdate(const QString& name)
{
    screen->chooseFile(name);
    // The answer is queued before the click, because the confirmation is asked and answered while
    // click() is still running. The outcome messages have been recorded too by the time it
    // returns, so callers can compare them straight away.
    app->messages.answers.push_back(MessageAnswer::Ok);
    screen->startButton()->click();
    // An object released with deleteLater() goes only when its event is delivered, and the test
    // does not return to an event loop here. Without this line a closed screen would still exist
    // and a check such as QVERIFY(!screen) would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFirmwareUpdateScreen::opensFromTheMainMenuAtTheWorkingDirectory()
{
    // Upper and lower case names check that the pattern *.BIN ignores case; the text file checks
    // that it filters at all.
    writeFile(QStringLiteral("A.BIN"), "x");
    writeFile(QStringLiteral("b.bin"), "x");
    writeFile(QStringLiteral("c.txt"), "x");
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
    QVERIFY(start());
    QVERIFY(open());
    QVERIFY(!menu->isVisible());
    QCOMPARE(screen->windowTitle(), QStringLiteral("バージョンアップ"));
    QCOMPARE(screen->pos(), QPoint(120, 90));
    // Canonical paths resolve symbolic links, so the comparison also holds where the temporary
    // directory is reached through a link.
    const QString here = QDir(dir->path()).canonicalPath();
    QCOMPARE(QDir(screen->directoryList()->path()).canonicalPath(), here);
    QCOMPARE(QDir(screen->fileList()->path()).canonicalPath(), here);
    QCOMPARE(screen->patternBox()->currentText(), QStringLiteral("*.BIN"));
    QCOMPARE(screen->patternBox()->count(), 1);
    QStringList files;
    for (int row = 0; row < screen->fileList()->count(); ++row)
        files << screen->fileList()->item(row)->text();
    QCOMPARE(files, (QStringList{"A.BIN", "b.bin"}));
    QVERIFY(screen->pathBox()->text().isEmpty());
    QVERIFY(screen->pathBox()->isReadOnly());
    // The directory list ends with the subdirectory below the current one.
    QCOMPARE(screen->directoryList()->item(screen->directoryList()->count() - 1)->text().trimmed(), QStringLiteral("sub"));
    // Accessible names: the path box and the lists by their captions, files by name.
    QCOMPARE(screen->pathBox()->accessibleName(), QStringLiteral("バージョンアップファイル"));
    QCOMPARE(screen->directoryList()->accessibleName(), QStringLiteral("ディレクトリ"));
    QCOMPARE(screen->fileList()->accessibleName(), QStringLiteral("ファイル"));
    QCOMPARE(screen->fileList()->item(0)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("A.BIN"));
    // Help topic 10.
    screen->findChild<QAction*>(QStringLiteral("HELP_DLOAD"))->trigger();
    QCOMPARE(app->help.contexts, QList<int>{10});
}

// Each row puts the caret at a position in the initial "*.BIN", types some keys and states the
// resulting pattern, the caret and the listed files.
void TestFirmwareUpdateScreen::patternFilterAndList_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<QStringList>("listed");
    // Position 2 lies between the dot and the B. The colon is dropped and the caret must stay at
    // 2, not jump to the end as it would if the whole text were simply set again.
    QTest::newRow("colon in the middle") << 2 << ":" << "*.BIN" << 2 << QStringList{"A.BIN", "b.bin"};
    // Nine characters typed at the end, all refused, so the text keeps its five characters and the
    // caret stays at 5.
    QTest::newRow("each forbidden character")
        << 5 << "\\/:,;\"<>|" << "*.BIN" << 5 << QStringList{"A.BIN", "b.bin"};
    // The caret moves from 5 to 6 and the list is empty at once, since no file matches "*.BINx";
    // no Return key is needed.
    QTest::newRow("allowed character follows at once") << 5 << "x" << "*.BINx" << 6 << QStringList{};
}

void TestFirmwareUpdateScreen::patternFilterAndList()
{
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(int, caretAfter);
    QFETCH(QStringList, listed);
    writeFile(QStringLiteral("A.BIN"), "x");
    writeFile(QStringLiteral("b.bin"), "x");
    writeFile(QStringLiteral("c.txt"), "x");
    QVERIFY(start());
    QVERIFY(open());
    QLineEdit* edit = screen->patternBox()->lineEdit();
    edit->setCursorPosition(caret);
    // Sends the characters as separate key events, so each one passes the filter alone. The insert
    // further down delivers several in one step, as a paste does.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), pattern);
    QCOMPARE(edit->cursorPosition(), caretAfter);
    QStringList files;
    for (int row = 0; row < screen->fileList()->count(); ++row)
        files << screen->fileList()->item(row)->text();
    QCOMPARE(files, listed);

    // A pasted pattern loses every forbidden character at once; the list follows.
    edit->selectAll();
    // Removing <, >, | and : from "<*>.t|x:t" leaves "*.txt", which matches c.txt alone.
    edit->insert(QStringLiteral("<*>.t|x:t"));
    QCOMPARE(edit->text(), QStringLiteral("*.txt"));
    QCOMPARE(screen->fileList()->count(), 1);
    QCOMPARE(screen->fileList()->item(0)->text(), QStringLiteral("c.txt"));
    // Picking the list entry sets the pattern back.
    screen->patternBox()->setCurrentIndex(0);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // test emits it itself. The count then returns to 2, for A.BIN and b.bin.
    Q_EMIT screen->patternBox()->activated(0);
    QCOMPARE(screen->fileList()->count(), 2);
}

void TestFirmwareUpdateScreen::chosenPathJoinsWithOneSeparator()
{
    writeFile(QStringLiteral("A.BIN"), "x");
    QVERIFY(start());
    QVERIFY(open());
    // An item view takes its mouse events on the viewport, and visualItemRect() gives coordinates
    // of that viewport, so the click lands in the middle of the first entry.
    QTest::mouseClick(screen->fileList()->viewport(), Qt::LeftButton, {},
                      screen->fileList()->visualItemRect(screen->fileList()->item(0)).center());
    QCOMPARE(screen->pathBox()->text(), QDir(dir->path()).absolutePath() + QStringLiteral("/A.BIN"));

    // In the root directory no separator is doubled.
    screen->chooseDirectory(QStringLiteral("/"));
    // The path "/" already ends in a separator, so the join must give "/F.BIN" and not "//F.BIN".
    // The file need not exist for this check.
    screen->chooseFile(QStringLiteral("F.BIN"));
    QCOMPARE(screen->pathBox()->text(), QStringLiteral("/F.BIN"));
}

void TestFirmwareUpdateScreen::directoryAndDriveChanges()
{
    writeFile(QStringLiteral("A.BIN"), "x");
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
    QFile inner(dir->filePath(QStringLiteral("sub/IN.BIN")));
    QVERIFY(inner.open(QIODevice::WriteOnly));
    inner.close();
    QVERIFY(start());
    QVERIFY(open());
    screen->chooseFile(QStringLiteral("A.BIN"));
    const QString chosen = screen->pathBox()->text();

    // Activating a directory entry changes directory; the chosen file stays.
    update::DirectoryList* dirs = screen->directoryList();
    // The last entry is the subdirectory "sub". The signal is emitted directly, which avoids
    // depending on the platform's single or double click setting for activation.
    Q_EMIT dirs->itemActivated(dirs->item(dirs->count() - 1));
    QCOMPARE(QFileInfo(screen->fileList()->path()).fileName(), QStringLiteral("sub"));
    // The one entry is IN.BIN, so the file list has followed the directory while the path box
    // still names the file chosen one level up.
    QCOMPARE(screen->fileList()->count(), 1);
    QCOMPARE(screen->pathBox()->text(), chosen);

    // A drive that cannot be listed leaves both lists and the drive as they were.
    const QString before = screen->directoryList()->path();
    const QString driveBefore = screen->driveList()->drive();
    // A directory that does not exist plays the part of a volume that cannot be read. Both the
    // path and the drive are compared afterwards, so a change made halfway would show.
    screen->chooseDrive(dir->filePath(QStringLiteral("no-such-volume")));
    QCOMPARE(screen->directoryList()->path(), before);
    QCOMPARE(screen->driveList()->drive(), driveBefore);
    // A volume that can: both lists go to its root.
    screen->chooseDrive(QStringLiteral("/"));
    QCOMPARE(screen->directoryList()->path(), QStringLiteral("/"));
    QCOMPARE(screen->fileList()->path(), QStringLiteral("/"));
}

void TestFirmwareUpdateScreen::startWithoutFileOrConfirmationSendsNothing()
{
    writeFile(QStringLiteral("A.BIN"), image(1024));
    QVERIFY(start());
    QVERIFY(open());
    screen->startButton()->click();
    // Without a chosen file the button does nothing at all: not even the confirmation appears.
    QVERIFY(app->messages.shown.isEmpty());

    screen->chooseFile(QStringLiteral("A.BIN"));
    app->messages.answers.push_back(MessageAnswer::Cancel);
    screen->startButton()->click();
    QCOMPARE(app->messages.texts(), QStringList{confirmation});
    QCOMPARE(app->messages.shown.first().title, QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ実行の確認"));
    QCOMPARE(app->messages.shown.first().style, shell::MessageStyle::OkCancelExclamation);
    QVERIFY(screen->isVisible());
    QVERIFY(app->takeCommands().isEmpty());
}

// The file list takes the focus as the screen opens and with it a current
// entry of its own; that is no choice. A click or the keyboard chooses.
void TestFirmwareUpdateScreen::onlyTheUserChoosesAFile()
{
    writeFile(QStringLiteral("A.BIN"), image(1024));
    writeFile(QStringLiteral("B.BIN"), image(1024));
    QVERIFY(start());
    QVERIFY(open());
    update::FileList* files = screen->fileList();
    // The focus event is built and sent by hand, so the check does not depend on the window system
    // making the window active.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(files, &focusIn);
    QVERIFY(files->currentItem()); // the list's own cursor stands on the first entry
    QVERIFY(screen->pathBox()->text().isEmpty());
    screen->startButton()->click();
    QVERIFY(app->messages.shown.isEmpty());
    QVERIFY(app->takeCommands().isEmpty());

    const auto chosenName = [this] { return QFileInfo(screen->pathBox()->text()).fileName(); };
    // The list's cursor already stands on A.BIN, so one step down reaches B.BIN and one step up
    // returns. Moving the cursor by key counts as a choice, unlike the focus event above.
    QTest::keyClick(files, Qt::Key_Down);
    QCOMPARE(chosenName(), QStringLiteral("B.BIN"));
    QTest::keyClick(files, Qt::Key_Up);
    QCOMPARE(chosenName(), QStringLiteral("A.BIN"));
    // Rebuilding the list (another pattern) chooses nothing either.
    screen->patternBox()->lineEdit()->setText(QStringLiteral("B*"));
    QCOMPARE(chosenName(), QStringLiteral("A.BIN"));
    // With the pattern "B*" row 0 is B.BIN, and the path changes only now, through the click.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    QCOMPARE(chosenName(), QStringLiteral("B.BIN"));
}

void TestFirmwareUpdateScreen::successfulUpdateEndsTheProgram()
{
    // 1025 is two blocks of 512 and one byte over, so the comparison with lastImage() below also
    // shows that a short last block arrives whole.
    const QByteArray bytes = image(1025);
    writeFile(QStringLiteral("A.BIN"), bytes);
    qputenv("XDG_STATE_HOME", dir->filePath(QStringLiteral("state")).toLocal8Bit());
    QVERIFY(start());
    QVERIFY(open());
    // Taken before the run, because the backup has to equal the program's copy as it stood before
    // the transfer.
    const QByteArray copyBefore = settings::settingsFileBytes(app->context->settings);
    runUpdate(QStringLiteral("A.BIN"));

    // The program's copy went into one automatic backup before the transfer.
    const QList<settings::BackupFile> backups = settings::listBackups();
    QCOMPARE(backups.size(), 1);
    QFile backup(backups.first().path);
    QVERIFY(backup.open(QIODevice::ReadOnly));
    const QByteArray content = backup.readAll();
    // The backup starts with one line of its own; everything after the first line break must be
    // the settings bytes unchanged.
    QCOMPARE(content.mid(content.indexOf('\n') + 1), copyBefore);
    QCOMPARE(backups.first().operation, settings::BackupOperation::BeforeUpdate);

    QCOMPARE(app->messages.texts(), (QStringList{confirmation, succeeded}));
    QCOMPARE(app->messages.shown.last().title, QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了"));
    QCOMPARE(app->messages.shown.last().style, shell::MessageStyle::Ok);
    // This adapter keeps its settings through the update, so the download command is the only one
    // that changes anything: no write back and no store follow.
    QCOMPARE(changingCommands(app->takeCommands()), QList<QByteArray>{"AT&#Q6"});
    QCOMPARE(app->adapter.lastImage(), bytes);
    QVERIFY(!app->adapter.firmwareIncomplete());
    // The program ends without the question whether to store the settings.
    QCOMPARE(app->context->deviceState(), link::UpdateUnfinished);
    QCOMPARE(ended, 1);
    QVERIFY(!menu->isVisible());
    QVERIFY(!app->context->serial.isOpen());
    QVERIFY(!screen);
}

// An adapter that comes back at its factory values: the transfer process
// writes back and stores what changed, and the program names it after the
// outcome message.
// The transfer process writes back what the update reset; the program names
// it by window and caption, or says what failed, where the backup is and how
// to finish.
void TestFirmwareUpdateScreen::settingsLostInTheUpdateAreWrittenBack_data()
{
    // "refused" is a command the adapter answers with an error, empty for none. "firstLine" opens
    // the third message, "afterDownload" lists the changing commands from the download on, and
    // "valueAfter" is what the adapter holds for $A1 in the end.
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QList<QByteArray>>("afterDownload");
    QTest::addColumn<QByteArray>("valueAfter");
    // The order matters: download, then write back, then store.
    const QList<QByteArray> all{"AT&#Q6", "AT$A1=2", "AT$S"};
    QTest::newRow("written back and stored")
        << QByteArray() << QStringLiteral("次の設定をバージョンアップ前の値に戻して保存しました。") << all << QByteArray("2");
    // After a refused write the store command must not be sent, hence only the first two commands,
    // and the register keeps its factory value 1.
    QTest::newRow("write refused")
        << QByteArray("AT$A1=2")
        << QStringLiteral("バージョンアップ前の設定「ＴＥＬ１ポート設定 / 通信クラス」を書き戻せませんでした。"
                          "書き戻した設定は保存されていません。")
        << all.mid(0, 2) << QByteArray("1");
    // Here the write succeeded, so the adapter holds 2, but only until it is switched off because
    // storing failed.
    QTest::newRow("store refused") << QByteArray("AT$S")
                                   << QStringLiteral("書き戻した設定を保存できませんでした。電源を切るまでの設定です。")
                                   << all << QByteArray("2");
}

void TestFirmwareUpdateScreen::settingsLostInTheUpdateAreWrittenBack()
{
    QFETCH(QByteArray, refused);
    QFETCH(QString, firstLine);
    QFETCH(QList<QByteArray>, afterDownload);
    QFETCH(QByteArray, valueAfter);
    emulator::Config config = downloadConfig();
    config.downloadRestoresFactory = true;
    // The value must differ from the factory value 1, or the update would lose nothing and there
    // would be no third message.
    config.registerValues["$A1"] = "2";
    if (!refused.isEmpty())
        config.errorOn.insert(refused);
    writeFile(QStringLiteral("A.BIN"), image(700));
    QVERIFY(start(config));
    QVERIFY(open());
    runUpdate(QStringLiteral("A.BIN"));

    const QStringList texts = app->messages.texts();
    QCOMPARE(texts.mid(0, 2), (QStringList{confirmation, succeeded}));
    QCOMPARE(texts.size(), 3);
    // The message separates its lines with \r, so it is split there: the outcome first, then the
    // details.
    const QStringList lines = texts.at(2).split(u'\r');
    QCOMPARE(lines.first(), firstLine);
    if (refused.isEmpty()) {
        QCOMPARE(lines.mid(1), QStringList{QStringLiteral("ＴＥＬ１ポート設定 / 通信クラス：2")});
    } else {
        // The desktop's own backup, then the file that finishes the work.
        const QString backups = dir->filePath(QStringLiteral("state"));
        // Four lines: what failed, where the backup is, the request to finish, and the command to
        // do it with.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("バージョンアップ前の設定はバックアップ ") + backups), qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QStringLiteral("次のコマンドで書き戻しを終えてください："));
        // The pattern is anchored at both ends, so the command must match as a whole; the group
        // captures the quoted file name, which is then opened and read.
        const QRegularExpressionMatch hint =
            QRegularExpression(QStringLiteral("^ravonelctl apply --changed \"([^\"]+)\" && ravonelctl store$")).match(lines.at(3));
        QVERIFY2(hint.hasMatch(), qPrintable(lines.at(3)));
        QFile finish(hint.captured(1));
        QVERIFY2(hint.captured(1).startsWith(backups), qPrintable(hint.captured(1)));
        QVERIFY(finish.open(QIODevice::ReadOnly));
        const QByteArray content = finish.readAll();
        // The line breaks around $A1=2 make sure it is a complete line, not the start of a longer
        // value. The romText must be the new version, since the file is meant for the adapter as
        // it is after the update.
        QVERIFY2(content.contains("\n$A1=2\n") && content.contains("romText=ROM Version V1.70"), content.constData());
    }
    // A register the adapter does not know yields "?", which matches no expected value and so
    // fails with a readable message.
    QCOMPARE(app->adapter.registerValue("$A1").value_or("?"), valueAfter);
    const QList<QByteArray> sent = changingCommands(app->takeCommands());
    QCOMPARE(sent.mid(sent.indexOf("AT&#Q6")), afterDownload);
}

// "untouched" means that the adapter refused the download command before any image byte was sent,
// so it still works with its old firmware and the program may go on.
void TestFirmwareUpdateScreen::failedTransfers_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("untouched");
    QTest::newRow("ERROR answer") << "answer error" << QStringList{confirmation, commandError, failed} << true;
    QTest::newRow("digit 4 answer") << "answer 4" << QStringList{confirmation, commandError, failed} << true;
    // The error comes only after the image has been sent, so the message about a command error is
    // absent and the adapter counts as unfinished.
    QTest::newRow("final ERROR") << "final error" << QStringList{confirmation, failed} << false;
    QTest::newRow("byte during the transfer") << "interrupt" << QStringList{confirmation, failed} << false;
}

void TestFirmwareUpdateScreen::failedTransfers()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, messages);
    QFETCH(bool, untouched);
    emulator::Config config = downloadConfig();
    // The "answer 4" row needs both settings: the error result here and the digit form of result
    // codes below. The program must treat either form as the same refusal.
    if (fault == QLatin1String("answer error") || fault == QLatin1String("answer 4"))
        config.downloadAnswer = emulator::FinalResult::Error;
    if (fault == QLatin1String("answer 4"))
        config.codes = emulator::CodeMode::Digit;
    if (fault == QLatin1String("final error"))
        config.downloadResult = emulator::FinalResult::Error;
    if (fault == QLatin1String("interrupt"))
        config.interruptAfter = 700;
    // Long enough, at 32 blocks of 512 bytes, that an interruption after 700 bytes falls well
    // before the end.
    const QByteArray bytes = image(16384);
    writeFile(QStringLiteral("A.BIN"), bytes);
    QVERIFY(start(config));
    QVERIFY(open());
    runUpdate(QStringLiteral("A.BIN"));

    // The program's end follows; an untouched adapter gets the ordinary
    // question whether to store the settings (answered Cancel here).
    QStringList expected = messages;
    if (untouched)
        expected << QStringLiteral("設定値をRavonelの不揮発性メモリに書き込みますか？\r"
                                   "（書き込まない場合、設定値はRavonelの電源を切ると\r"
                                   "  保存されません｡）");
    QCOMPARE(app->messages.texts(), expected);
    // The failure message is not always the last one shown: for an untouched adapter the store
    // question comes after it. Its index is therefore counted from the messages of the row.
    QCOMPARE(app->messages.shown[messages.size() - 1].title, QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ失敗"));
    QCOMPARE(app->messages.shown[messages.size() - 1].style, shell::MessageStyle::OkExclamation);
    // After a failure nothing is written back or stored, and the download is not tried a second
    // time.
    QCOMPARE(changingCommands(app->takeCommands()), QList<QByteArray>{"AT&#Q6"});
    QCOMPARE(app->context->deviceState(), untouched ? link::AdapterNormal : link::UpdateUnfinished);
    QCOMPARE(ended, untouched ? 0 : 1);
    if (untouched) {
        QVERIFY(menu->isVisible()); // the user cancelled the question and stays
        QVERIFY(app->adapter.lastImage().isEmpty());
    }
    if (fault == QLatin1String("interrupt")) {
        // Stopped before the next block: what arrived is the first blocks, none twice.
        QVERIFY(app->adapter.waitForTrace(
            [](const QList<emulator::TraceEntry>& trace) {
                return std::any_of(trace.begin(), trace.end(),
                                   [](const emulator::TraceEntry& e) { return e.data.startsWith("image ends"); });
            },
            3000));
        const QByteArray received = app->adapter.lastImage();
        // The interruption at 700 falls in the second block, which is still completed, so at least
        // 1024 bytes arrive. The size must be a multiple of 512 and less than the whole image.
        QVERIFY2(received.size() >= 1024 && received.size() < bytes.size() && received.size() % 512 == 0,
                 qPrintable(QString::number(received.size())));
        // Comparing with the start of the image catches a block that was skipped, repeated or sent
        // out of order, which the size alone would not.
        QCOMPARE(received, bytes.left(received.size()));
    }
}

void TestFirmwareUpdateScreen::fileProblemsSendNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("directory") << "directory";
    QTest::newRow("unreadable") << "unreadable";
    QTest::newRow("settings file") << "settings";
    QTest::newRow("text") << "text";
}

void TestFirmwareUpdateScreen::fileProblemsSendNothing()
{
    QFETCH(QString, kind);
    // Permission bits do not stop the superuser from reading, so this case cannot be set up under
    // that account.
    if (kind == QLatin1String("unreadable") && ::geteuid() == 0)
        QSKIP("the superuser reads any file");
    writeFile(QStringLiteral("A.BIN"), image(1024));
    QVERIFY(start());
    QVERIFY(open());
    screen->chooseFile(QStringLiteral("A.BIN"));
    // Beside the path: its size and digest, in groups that can wrap.
    const QByteArray digest = QCryptographicHash::hash(image(1024), QCryptographicHash::Sha256).toHex();
    QCOMPARE(screen->identityLabel()->text(),
             QStringLiteral("1024 バイト　SHA-256 %1 %2 %3 %4")
                 .arg(QString::fromLatin1(digest.mid(0, 16)), QString::fromLatin1(digest.mid(16, 16)),
                      QString::fromLatin1(digest.mid(32, 16)), QString::fromLatin1(digest.mid(48, 16))));
    // The file changes between the choice and the start.
    const QString path = dir->filePath(QStringLiteral("A.BIN"));
    // For the "missing" row this is the whole change; each of the other rows puts something else
    // under the same name.
    QFile::remove(path);
    if (kind == QLatin1String("empty"))
        writeFile(QStringLiteral("A.BIN"), QByteArray());
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("A.BIN")));
    if (kind == QLatin1String("unreadable")) {
        writeFile(QStringLiteral("A.BIN"), image(10));
        // Only writing is left to the owner, so the file exists and can be found but opening it
        // for reading fails.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    if (kind == QLatin1String("settings"))
        writeFile(QStringLiteral("A.BIN"), "romText=ROM Version V1.60\n$A1=2\n");
    if (kind == QLatin1String("text"))
        writeFile(QStringLiteral("A.BIN"), "Release notes of firmware 1.61\n");
    screen->startButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // One message before the confirmation; the screen stays, nothing was sent.
    const bool notAnImage = kind == QLatin1String("settings") || kind == QLatin1String("text");
    QCOMPARE(app->messages.texts(),
             QStringList{notAnImage ? QStringLiteral("選択したファイルはバージョンアップファイルではありません。") : fileError});
    // Deferred deletions have just been delivered, so a screen that had closed itself would be
    // null by now.
    QVERIFY(screen);
    // The size and digest are cleared when the file could not be used at all, and stay filled in
    // for a readable file that is not an image.
    QCOMPARE(screen->identityLabel()->text().isEmpty(), !notAnImage);
    QVERIFY(app->takeCommands().isEmpty());
    QCOMPARE(app->context->deviceState(), link::AdapterNormal);
}

void TestFirmwareUpdateScreen::cancelShowsTheNoticeOnlyWhileUnfinished_data()
{
    QTest::addColumn<bool>("unfinished");
    QTest::newRow("normal") << false;
    QTest::newRow("unfinished update") << true;
}

void TestFirmwareUpdateScreen::cancelShowsTheNoticeOnlyWhileUnfinished()
{
    QFETCH(bool, unfinished);
    QVERIFY(start());
    // Puts the program into the unfinished state directly, without running a transfer, so no
    // command reaches the adapter and the last check holds for both rows.
    if (unfinished)
        app->context->updateBegan();
    QVERIFY(open());
    // The screen is moved away from where it opened, so the check below proves that the menu
    // returns to the screen's last position and not to its own earlier one.
    screen->move(200, 150);
    screen->cancelButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!screen);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(200, 150));
    QCOMPARE(app->messages.texts(), unfinished ? QStringList{incomplete} : QStringList{});
    QVERIFY(app->takeCommands().isEmpty());
}

void TestFirmwareUpdateScreen::everyControlWholeAtDesktopFonts_data()
{
    QTest::addColumn<int>("points");
    for (const int points : {8, 10, 12, 14})
        QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points))) << points;
}

// Every visible control lies inside its window, is not squeezed below its
// size hint, and shows its caption whole.
void TestFirmwareUpdateScreen::everyControlWholeAtDesktopFonts()
{
    QFETCH(int, points);
    QFont font = QApplication::font();
    font.setPointSize(points);
    // Set before start() and open(), so the windows are built and laid out with this font from the
    // beginning.
    QApplication::setFont(font);
    QVERIFY(start());
    QVERIFY(open());
    // A local object with the screen as parent: it is destroyed at the end of this function,
    // before cleanup() deletes the screen, so the parent never deletes it a second time.
    update::TransferWindow transferWindow(*app->context, app->context->messages, {}, screen);
    // The labels get texts as they read during a transfer, so that the layout is measured with
    // content in place.
    transferWindow.findChild<QLabel*>(QStringLiteral("Label4"))->setText(QStringLiteral("バージョンアップ実行中．．．"));
    transferWindow.findChild<QLabel*>(QStringLiteral("Label1"))->setText(QStringLiteral("100"));
    // Labels that are hidden would not be checked, so each one is shown first.
    for (QLabel* label : transferWindow.findChildren<QLabel*>())
        label->show();
    // Computes the layout at once with the new texts instead of waiting for a later event.
    transferWindow.layout()->activate();

    transferWindow.show();
    for (QWidget* window : {static_cast<QWidget*>(screen.data()), static_cast<QWidget*>(&transferWindow)}) {
        const QStringList faults = test::layoutFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
}

// The moc file is included at the end because the class with Q_OBJECT is defined in this source
// file, and the generated code needs its full definition.
RAVONEL_TEST_MAIN(TestFirmwareUpdateScreen)
#include "tst_firmware_update_screen.moc"

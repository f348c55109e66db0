// The settings-file menu against the emulated adapter: saving, the restore
// preview and its writing, editing a file with no adapter, and the
// automatic backup before "初期値に戻す".
#include "settings_file_menu/restore_window.h"
#include "settings_file_menu/settings_file_actions.h"
#include "menu_session.h"
#include "ravonelctl_run.h"
#include "screens/settings_page.h"
#include "settings/backup_store.h"
#include "settings/read_settings.h"
#include "settings/settings_listing.h"
#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include "shell/translation.h"
#include <QRegularExpression>
#include <QScopeGuard>
#include "test_registry.h"

using namespace ravonel;
using shell::MessageAnswer;

// The data rows carry the language through QVariant, for addColumn and QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(ravonel::shell::Language)

namespace {
// The commands that write, each of which the restore reads back with a
// query right after it: the writes alone, or a marker when one was not read back.
QList<QByteArray> readBackWrites(const QList<QByteArray>& commands)
{
    // Looks only at whether a query follows directly, not at which register it asks for. For
    // example "AT$A1=1", "AT$A1?", "AT$Z5=3" gives "AT$A1=1" and "AT$Z5=3 (not read back)",
    // because nothing follows the last command.
    QList<QByteArray> writes;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        // "AT$N0" has no question mark but is treated as a query, here and in the look at the
        // following command. Without this it would be listed as a write.
        if (commands[i].endsWith('?') || commands[i] == "AT$N0")
            continue;
        const bool readBack = i + 1 < commands.size()
            && (commands[i + 1].endsWith('?') || commands[i + 1] == "AT$N0");
        writes << (readBack ? commands[i] : commands[i] + " (not read back)");
    }
    return writes;
}

// Stands in for the file dialogs: both questions are answered at once with the path the test set
// beforehand. The object lives as long as the test class, so path keeps its value from one test to
// the next and each test that needs it sets it first.
class AnsweringChooser final : public shell::FileChooser {
public:
    QString saveSettingsFile(QWidget*, const QString& proposedName) override
    {
        proposed = proposedName;
        return path;
    }
    QString openSettingsFile(QWidget*, const QString&) override { return path; }
    QString path;
    // Set only when a name for saving is asked for; the name proposed on opening is not recorded.
    QString proposed;
};

// Returns a marker text for a file that cannot be opened, so a missing file is not taken for an
// empty one and the reason shows in the output of a failed comparison.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

// Replaces earlier content. A file that cannot be opened is passed over silently, and it is the
// checks on its content that fail then.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// The lines of b that a lacks.
QByteArrayList linesOnlyIn(const QByteArray& a, const QByteArray& b)
{
    // Tests membership only: position does not matter, and a line repeated in b is not reported if
    // a has it once. A changed value needs a call in each direction, one giving the new line and
    // the other the old.
    const QByteArrayList old = a.split('\n');
    QByteArrayList added;
    for (const QByteArray& line : b.split('\n'))
        if (!old.contains(line))
            added << line;
    return added;
}

// The tests count on these two values, for example on $A1 changing from 2 to 1 and on "123/45" as
// the old speed dial entry. Changing them here means changing the expected rows and commands too.
emulator::Config adapterConfig()
{
    emulator::Config config;
    config.registerValues["$A1"] = "2";
    config.registerValues["&Z105"] = "123/45";
    return config;
}

// Searches the top-level widgets by type, as the window is opened by the menu action and no
// pointer is handed out. A hidden window counts as none, so a null result means no preview is on
// screen.
settings_file_menu::RestoreWindow* shownRestoreWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<settings_file_menu::RestoreWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// A typical test calls start(), sets chooser.path, triggers a menu action by name and then checks
// three things: the commands the emulator received, the message boxes shown and the files on disk.
// takeCommands() hands over the log and empties it, so it is also called just before a step to
// leave earlier traffic out. Answers to message boxes are queued before the action that raises
// them.
class TestSettingsFileMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the state directory before any test starts its app, so automatic backups land in the
    // test's own directory and listBackups() finds none from another test or from the user.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", dir->filePath(QStringLiteral("state")).toLocal8Bit());
    }
    // Also runs after a failed check, when a preview may still be open. The window goes before the
    // session it was opened from, and the directory goes last because the session may still use
    // files in it.
    void cleanup()
    {
        if (QWidget* window = shownRestoreWindow())
            delete window;
        session.stop();
        dir.reset();
    }

    // The file is byte for byte what "ravonelctl read" prints, read anew when
    // a failed write left the copy uncertain.
    void saveEqualsRead()
    {
        QVERIFY(start());
        shell::AppContext& c = *session.app->context;
        c.settings.number({settings::NumberReg::CommunicationClass, 1}) = 0; // a stale copy
        // The mark is what makes saving read the adapter again. Without it the stale 0 set above
        // could go into the file instead of the adapter's 2.
        c.markSettingsMayDiffer();
        chooser.path = dir->filePath(QStringLiteral("saved.txt"));
        action("FILE_S")->trigger();
        // Thirteen characters are exactly "ravonel-1.60-"; what follows in the proposed name is
        // left open.
        QCOMPARE(chooser.proposed.left(13), QStringLiteral("ravonel-1.60-"));
        QVERIFY(!c.settingsMayDiffer());
        // A word after the work: where the file went.
        QCOMPARE(session.app->messages.texts(),
                 QStringList{QStringLiteral("本体の設定をファイル %1 に保存しました。").arg(QDir::toNativeSeparators(chooser.path))});

        // The child process opens the same device next, so the app has to let go of the port
        // first.
        c.serial.closePort();
        const test::ChildRun read = test::runRavonelctl(
            test::onDevice(session.app->adapter.slavePath(), {QStringLiteral("read")}), {.workDir = dir->path()});
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(contentOf(chooser.path), read.out);
    }

    // The preview lists the differing registers by window and caption; only
    // those are written, in the catalogue's order, and the copy equals the
    // adapter afterwards.
    void restoreWritesOnlyTheDifferences()
    {
        QVERIFY(start());
        shell::AppContext& c = *session.app->context;
        settings::DeviceSettings wanted = c.settings;
        wanted.number({settings::NumberReg::CommunicationClass, 1}) = 1;
        // Register 1, 5 is &Z105. The new entry has no subaddress, so going from "123/45" to
        // "0312" also tests that the old subaddress disappears.
        wanted.address({settings::AddressReg::SpeedDial, 1, 5}) = {QStringLiteral("0312"), QString()};
        wanted.number({settings::NumberReg::ForwardingAnnouncement}) = 3;
        chooser.path = dir->filePath(QStringLiteral("wanted.txt"));
        writeFile(chooser.path, settings::settingsFileBytes(wanted));
        // Drops the commands of the start-up read. Otherwise the check that opening the preview
        // sends nothing would see them.
        session.app->takeCommands();

        action("FILE_R")->trigger();
        settings_file_menu::RestoreWindow* window = shownRestoreWindow();
        QVERIFY(window);
        // The preview is worked out from the file and the copy in memory, so it costs no traffic.
        QVERIFY(session.app->takeCommands().isEmpty());
        QCOMPARE(window->rowCount(), 3);
        QCOMPARE(window->row(0), (QStringList{"短縮ダイヤル（TEL1ﾎﾟｰﾄ）", "05", "123/45", "0312"}));

        window->writeButton()->click();
        // &Z105 comes before $A1, although the test changed $A1 first: the order is the
        // catalogue's. The absence of any "(not read back)" marker shows that a query followed
        // each write.
        QCOMPARE(readBackWrites(session.app->takeCommands()), (QList<QByteArray>{"AT&Z105=0312", "AT$A1=1", "AT$Z5=3"}));
        QCOMPARE(c.settings, wanted);
        QCOMPARE(session.app->adapter.registerValue("$A1").value_or("?"), QByteArray("1"));
        QCOMPARE(session.app->messages.texts().last(), QStringLiteral("3 件の設定を書き込みました。"));
        QVERIFY(!shownRestoreWindow());

        // The same file again: equal, nothing written.
        action("FILE_R")->trigger();
        // With no difference left there is nothing to confirm, so a message takes the place of the
        // window.
        QVERIFY(!shownRestoreWindow());
        QVERIFY2(session.app->messages.texts().last().contains(QStringLiteral("本体と同じ")),
                 qPrintable(session.app->messages.texts().last()));
        QVERIFY(session.app->takeCommands().isEmpty());
    }

    // A failing write names the register by window and caption, and those
    // written before it, with the reason in the window's language.
    void failedWriteNamesTheRegister_data()
    {
        QTest::addColumn<shell::Language>("language");
        QTest::addColumn<QStringList>("shown");
        // The closing "\r" belongs to the check: it shows that the list of written settings ends
        // after the second one and does not include the setting that failed.
        QTest::newRow("ja") << shell::Language::Japanese
                            << QStringList{"ＴＥＬ１・２ポート共通設定 / 着信転送トーキ設定 を書き込めませんでした（本体がERRORを返しました）。",
                                           "書き込んだ設定：ＴＥＬ１ポート設定 / 通信クラス、ＴＥＬ２ポート設定 / 通信クラス\r"};
        QTest::newRow("en") << shell::Language::English
                            << QStringList{"could not be written (the Ravonel answered ERROR).",
                                           "Written before it: TEL1 Port Settings / Device type, TEL2 Port Settings / Device type\r"};
    }
    void failedWriteNamesTheRegister()
    {
        QFETCH(shell::Language, language);
        QFETCH(QStringList, shown);
        QVERIFY(shell::installTranslations(language));
        // Restores Japanese on every way out, failed checks included, because the translation
        // outlives this test's app.
        const auto japaneseAgain = qScopeGuard([] { shell::installTranslations(shell::Language::Japanese); });
        emulator::Config config = adapterConfig();
        // The emulator matches the complete command, so only this write gets ERROR; writes of
        // other registers go through as usual.
        config.errorOn.insert("AT$Z5=3");
        QVERIFY(start(config));
        shell::AppContext& c = *session.app->context;
        chooseFileWithThreeChanges();
        session.app->takeCommands();

        action("FILE_R")->trigger();
        QVERIFY(shownRestoreWindow());
        shownRestoreWindow()->writeButton()->click();
        // The failing write is the last command: after ERROR the restore neither reads the
        // register back nor goes on. That is why it carries the marker while the two before it do
        // not.
        QCOMPARE(readBackWrites(session.app->takeCommands()),
                 (QList<QByteArray>{"AT$A1=1", "AT$B1=1", "AT$Z5=3 (not read back)"}));
        const QString message = session.app->messages.texts().last();
        for (const QString& part : shown)
            QVERIFY2(message.contains(part), qPrintable(message));
        // Each language is checked for traces of the other: English words in the Japanese message,
        // the Japanese comma in the English one.
        if (language == shell::Language::Japanese)
            QVERIFY2(!message.contains(QRegularExpression(QStringLiteral("\\b(the|adapter|answered)\\b"))),
                     qPrintable(message));
        else
            QVERIFY2(!message.contains(u'、'), qPrintable(message));
        // After a failed write the copy no longer counts as certain, so the next save or backup
        // has to read the adapter first.
        QVERIFY(c.settingsMayDiffer());
    }

    // An adapter that answers OK but keeps its value is caught by the
    // read-back; "元に戻す" beside the failure writes back the two registers
    // written before it, newest first, and the adapter ends as it began.
    void mismatchIsNamedAndUndone()
    {
        emulator::Config config = adapterConfig();
        // The emulator answers OK to this command but leaves the register as it was, so only the
        // read-back can reveal the failure.
        config.keepOn.insert("AT$Z5=3");
        QVERIFY(start(config));
        shell::AppContext& c = *session.app->context;
        const settings::DeviceSettings original = c.settings;
        chooseFileWithThreeChanges();
        // Taken from the emulator itself and not from the app's copy, so the comparison after the
        // undo does not depend on the code under test.
        const QByteArray a1 = session.app->adapter.registerValue("$A1").value_or("?");
        const QByteArray b1 = session.app->adapter.registerValue("$B1").value_or("?");

        action("FILE_R")->trigger();
        settings_file_menu::RestoreWindow* window = shownRestoreWindow();
        QVERIFY(window);
        window->writeButton()->click();
        const QString message = session.app->messages.texts().last();
        QVERIFY2(message.startsWith(QStringLiteral("ＴＥＬ１・２ポート共通設定 / 着信転送トーキ設定 に ")) && message.contains(QStringLiteral("を書き込みましたが、本体は ")),
                 qPrintable(message));
        // After a failure the window stays open, since it holds the undo button and the reason;
        // after a complete restore or undo it closes.
        QVERIFY(shownRestoreWindow());
        QVERIFY(window->undoButton()->isVisible());
        QVERIFY(window->failureLabel()->text().contains(QStringLiteral("着信転送トーキ設定")));
        session.app->takeCommands();

        window->undoButton()->click();
        const QList<QByteArray> undo = session.app->takeCommands();
        // The writes went $A1, $B1, $Z5, and the undo puts $B1 back second and $A1 third, against
        // that order. Three commands for three settings also means that no queries are sent in
        // between.
        QCOMPARE(undo.size(), 3);
        QVERIFY2(undo[1] == "AT$B1=" + b1 && undo[2] == "AT$A1=" + a1, undo.join(' ').constData());
        QCOMPARE(session.app->adapter.registerValue("$A1").value_or("?"), a1);
        QCOMPARE(session.app->adapter.registerValue("$B1").value_or("?"), b1);
        QCOMPARE(session.app->messages.texts().last(), QStringLiteral("3 件の設定を元に戻しました。"));
        QCOMPARE(c.settings, original);
        QVERIFY(!shownRestoreWindow());
    }

    // A bad file is refused with its line, in the interface's language: the
    // setting by window and caption (never the register), the file's value,
    // what this ROM takes and what to do. Nothing is sent, no preview opens.
    void badFileSendsNothing_data()
    {
        QTest::addColumn<shell::Language>("language");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("shown");
        const auto ja = shell::Language::Japanese, en = shell::Language::English;
        const QByteArray notes("hello\n"), unknown("romText=ROM Version V1.60\n$Q1=1\n"),
            value("\n\n$A1=7\n"), otherRom("romText=ROM Version V1.10\n$A1=1\n"),
            digits("&Z105.address=" + QByteArray(40, '1') + "\n&Z105.subaddress=\n");
        QTest::newRow("ja not a settings line")
            << ja << notes
            << QStringList{"の 1 行目：\r設定の行ではありません（「=」がありません）：\"hello\"",
                           "\r「ファイルに保存」で保存したファイルを選んでください。\r何も書き込んでいません。"};
        QTest::newRow("ja unknown setting") << ja << unknown << QStringList{"の 2 行目：\rこのプログラムの知らない設定です：\"$Q1\""};
        QTest::newRow("ja value") << ja << value
                                  << QStringList{"の 3 行目：\r「ＴＥＬ１ポート設定」の「通信クラス」：ファイルの値は 7 ですが、"
                                                 "このROM（バージョン 1.60）で設定できるのは 0～2 です。",
                                                 "\rこの本体で「ファイルに保存」したファイルを選ぶか、ファイルのこの行を直してください。"};
        QTest::newRow("ja other ROM")
            << ja << otherRom
            << QStringList{"の 1 行目：\rファイルは \"ROM Version V1.10\" の本体のものですが、この本体は \"ROM Version V1.60\" です。",
                           "\rこの本体で「ファイルに保存」したファイルを選んでください。"};
        QTest::newRow("ja digits") << ja << digits << QStringList{"桁ですが、"};
        QTest::newRow("en not a settings line")
            << en << notes
            << QStringList{"line 1:\rThis is not a settings line (it has no \"=\"): \"hello\"\rChoose a file saved with "
                           "\"Save to file\".\rNothing was written."};
        QTest::newRow("en value") << en << value
                                  << QStringList{"line 3:\r\"Device type\" on \"TEL1 Port Settings\": the file has 7, but on "
                                                 "this ROM (version 1.60) it takes 0 to 2."};
        QTest::newRow("en digits") << en << digits << QStringList{": the file's value has 40 digits, but it takes at most 32."};
    }

    void badFileSendsNothing()
    {
        QFETCH(shell::Language, language);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, shown);
        // Installed before the app starts, so that texts made while the menu is built are in this
        // language as well.
        QVERIFY(shell::installTranslations(language));
        const auto japaneseAgain = qScopeGuard([] { shell::installTranslations(shell::Language::Japanese); });
        QVERIFY(start());
        chooser.path = dir->filePath(QStringLiteral("bad.txt"));
        writeFile(chooser.path, content);
        session.app->takeCommands();
        action("FILE_R")->trigger();
        QVERIFY(!shownRestoreWindow());
        // Exactly one box: the refusal is not followed by a second message or a question.
        QCOMPARE(session.app->messages.shown.size(), 1);
        const QString message = session.app->messages.texts().first();
        for (const QString& part : shown)
            QVERIFY2(message.contains(part), qPrintable(message));
        // A register's name is never shown, and the Japanese box holds no English sentence.
        QVERIFY2(!message.contains(QStringLiteral("$A1")) && !message.contains(QStringLiteral("&Z1")), qPrintable(message));
        // The words are chosen so that none occurs in what the messages quote from the files, such
        // as "hello" or "ROM Version", which may rightly appear in a Japanese box.
        if (language == shell::Language::Japanese)
            QVERIFY2(!message.contains(QRegularExpression(QStringLiteral("\\b(the|is|of|takes|unknown)\\b"))),
                     qPrintable(message));
        QVERIFY(session.app->takeCommands().isEmpty());
    }

    // Offline editing as a place of its own: the store question says why it
    // comes; a line in the main menu names the file; the settings-file menu
    // saves that file, saves under another name, opens another file (its
    // unsaved edits first) and goes back to the adapter.
    void offlineEditingIsAPlaceOfItsOwn()
    {
        QVERIFY(start());
        shell::AppContext& c = *session.app->context;
        const QString first = dir->filePath(QStringLiteral("first.txt"));
        const QString second = dir->filePath(QStringLiteral("second.txt"));
        writeFile(first, settings::settingsFileBytes(c.settings));
        test::RecordingMessageBoxes& messages = session.app->messages;

        chooser.path = first;
        // Queued before the trigger because the box is answered the moment it appears. Answers are
        // used up in the order of the questions.
        messages.answers.push_back(MessageAnswer::No); // the store question
        action("FILE_E")->trigger();
        QVERIFY(c.editingFile());
        // value(0) gives an empty text when no box was shown, so the check fails with a message
        // where at() would stop the program.
        QVERIFY2(messages.texts().value(0).startsWith(
                     QStringLiteral("ファイルを編集するため、本体との接続を終えます。\r設定値をRavonelの不揮発性メモリに書き込みますか？")),
                 qPrintable(messages.texts().value(0)));
        auto* line = session.menu->findChild<QLabel*>(QStringLiteral("EditingLine"));
        QVERIFY(line && line->isVisible());
        QVERIFY2(line->text().contains(QDir::toNativeSeparators(first)), qPrintable(line->text()));
        QMenu* fileMenu = session.menu->findChild<QMenu*>(QStringLiteral("FILE"));
        // Emitted by hand because the test never pops the menu up. The checks on which entries are
        // offered come after it, here and once more after reconnecting.
        Q_EMIT fileMenu->aboutToShow();
        for (const char* offered : {"FILE_S", "FILE_A", "FILE_E", "FILE_C"})
            QVERIFY2(action(offered)->isVisible() && action(offered)->isEnabled(), offered);
        QVERIFY(!action("FILE_R")->isVisible());
        QCOMPARE(action("FILE_S")->text(), QStringLiteral("ファイルに保存(&S)"));

        // "ファイルに保存": into the edited file, asking for no name.
        const auto changeVolume = [&](const char* button) {
            // Clicks the named option and applies the page; here that sets $A1, to 1 with
            // Option9_1 and to 0 with Option9_0. Applying changes only the record in memory, which
            // is then marked as changed; the file stays as it was until it is saved.
            auto* page = session.open<screens::SettingsPage>(QStringLiteral("Command2"));
            QVERIFY(page);
            page->findChild<QAbstractButton*>(QLatin1String(button))->click();
            page->applyButton()->click();
            QVERIFY(c.editedFileChanged());
        };
        changeVolume("Option9_1");
        // Points the chooser at a different file on purpose. If saving asked for a name,
        // second.txt would appear, and the check below that it does not exist would fail.
        chooser.path = second;
        messages.shown.clear();
        action("FILE_S")->trigger();
        QVERIFY(!QFile::exists(second));
        QVERIFY(contentOf(first).contains("\n$A1=1\n"));
        QVERIFY(!c.editedFileChanged());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("設定をファイル %1 に保存しました。").arg(QDir::toNativeSeparators(first))});

        // "名前を付けて保存...": the other file is edited from then on.
        action("FILE_A")->trigger();
        QVERIFY(QFile::exists(second));
        // The context holds the absolute path, so the expected path is made absolute in the same
        // way before comparing.
        QCOMPARE(c.editedFile(), QFileInfo(second).absoluteFilePath());
        QVERIFY(session.menu->windowTitle().endsWith(QStringLiteral("second.txt")));
        QVERIFY(line->text().contains(QDir::toNativeSeparators(second)));

        // Another file: the unsaved edits are saved first.
        changeVolume("Option9_0");
        chooser.path = first;
        messages.shown.clear();
        // Yes to saving the changed settings. They must go into second.txt, the file being edited
        // until now, and not into first.txt, which has just been chosen.
        messages.answers.push_back(MessageAnswer::Yes);
        action("FILE_E")->trigger();
        QVERIFY(messages.texts().value(0).startsWith(QStringLiteral("変更した設定をファイル")));
        QVERIFY(contentOf(second).contains("\n$A1=0\n"));
        QCOMPARE(c.editedFile(), QFileInfo(first).absoluteFilePath());

        // "本体に接続": the start-up's search and read.
        session.app->takeCommands();
        action("FILE_C")->trigger();
        QVERIFY(!c.editingFile());
        QVERIFY(c.serial.isOpen());
        QCOMPARE(c.deviceState(), link::AdapterNormal);
        QCOMPARE(c.settings.romText, QStringLiteral("ROM Version V1.60"));
        // The log was emptied just before, so these commands show that the adapter was really read
        // again and the file's record was not simply kept.
        QVERIFY(!session.app->takeCommands().isEmpty());
        QCOMPARE(session.menu->windowTitle(), QStringLiteral("Ravonel設定ユーティリティ"));
        QVERIFY(!line->isVisible());
        Q_EMIT fileMenu->aboutToShow();
        QVERIFY(action("FILE_R")->isVisible() && action("FILE_R")->isEnabled());
        QVERIFY(!action("FILE_A")->isVisible() && !action("FILE_C")->isVisible());
        QVERIFY(action("INIT_F")->isEnabled());
    }

    // Editing a backup with no adapter: one setting changed on its page,
    // saved at the end; the file differs in exactly that key and apply
    // --dry-run takes it.
    void editBackupOffline()
    {
        QVERIFY(start());
        shell::AppContext& c = *session.app->context;
        chooser.path = dir->filePath(QStringLiteral("ravonel-1.60.txt"));
        const QByteArray original = settings::settingsFileBytes(c.settings);
        writeFile(chooser.path, original);
        session.app->messages.answers.push_back(MessageAnswer::No); // the store question on leaving the adapter
        action("FILE_E")->trigger();
        QVERIFY(c.editingFile());
        QVERIFY(!c.serial.isOpen());
        QVERIFY(session.menu->windowTitle().endsWith(QStringLiteral("ravonel-1.60.txt")));
        // These two buttons and the reset entry are off while a file is edited, as the port is
        // closed and there is no adapter for them to act on.
        QVERIFY(!session.menu->button(QStringLiteral("Command7"))->isEnabled());
        QVERIFY(!session.menu->button(QStringLiteral("Command8"))->isEnabled());
        QVERIFY(!action("INIT_F")->isEnabled());
        // From here until the menu is closed no command may be sent, and the log is checked once
        // at the end for the whole stretch.
        session.app->takeCommands();

        auto* page = session.open<screens::SettingsPage>(QStringLiteral("Command2"));
        QVERIFY(page);
        page->findChild<QAbstractButton*>(QStringLiteral("Option9_1"))->click();
        page->applyButton()->click();
        QVERIFY(c.editedFileChanged());

        // Answers the question that closing the menu raises about the unsaved change. Without a
        // Yes the file would keep its old content.
        session.app->messages.answers.push_back(MessageAnswer::Yes);
        QVERIFY(session.menu->close());
        QVERIFY(session.app->takeCommands().isEmpty());
        const QByteArray edited = contentOf(chooser.path);
        // The two calls together show one replaced line: "$A1=1" is new, "$A1=2" is gone, and no
        // other line was added or lost.
        QCOMPARE(linesOnlyIn(original, edited), QByteArrayList{"$A1=1"});
        QCOMPARE(linesOnlyIn(edited, original), QByteArrayList{"$A1=2"});

        // The emulated adapter still holds 2 for $A1, as editing did not touch it, so the dry run
        // has to name exactly this write.
        const test::ChildRun dryRun = test::runRavonelctl(
            test::onDevice(session.app->adapter.slavePath(), {QStringLiteral("apply"), QStringLiteral("--dry-run"), chooser.path}),
            {.workDir = dir->path()});
        QVERIFY2(dryRun.exitCode == 0, qPrintable(dryRun.errText()));
        QVERIFY(dryRun.outText().contains(QStringLiteral("AT$A1=1\n")));
    }

    // The pages follow the file's romText as an adapter of that ROM.
    void editingGatesByTheFilesRom_data()
    {
        QTest::addColumn<QString>("romText");
        QTest::addColumn<bool>("iNumber");
        QTest::newRow("1.10") << "ROM Version V1.10" << false;
        QTest::newRow("1.50") << "ROM Version V1.50" << true;
    }

    void editingGatesByTheFilesRom()
    {
        QFETCH(QString, romText);
        QFETCH(bool, iNumber);
        // Assembles the session by hand instead of calling start(), so no connection is made and
        // the emulator's log can be expected empty at the end. The windows are set before the menu
        // is built on the context.
        session.app = std::make_unique<test::EmulatedApp>();
        session.app->context->windows = app::windows();
        session.menu = std::make_unique<shell::MainMenu>(*session.app->context);
        const QString path = dir->filePath(QStringLiteral("edited.txt"));
        // The file needs only romText and one setting; registers it does not name take the
        // record's defaults.
        writeFile(path, "romText=" + romText.toLatin1() + "\n$A1=1\n");
        settings::DeviceSettings record;
        settings::SettingsFile file;
        settings::FileProblem problem;
        QVERIFY(settings::readSettingsFile(contentOf(path), file, problem));
        QVERIFY(settings::recordOfFile(file, record, problem));
        QVERIFY(session.menu->startEditing(path, record));
        auto* page = session.open<screens::SettingsPage>(QStringLiteral("Command1"));
        QVERIFY(page);
        QCOMPARE(page->findChild<QAbstractButton*>(QStringLiteral("Option6_1"))->isEnabled(), iNumber);
        QVERIFY(session.app->adapter.commandLines().isEmpty());
        page->close();
    }

    // Before "初期値に戻す" the copy goes into a backup; one that cannot be
    // written is said once and the reset goes on.
    void backupBeforeRestoringDefaults_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("unwritable") << false;
    }

    void backupBeforeRestoringDefaults()
    {
        QFETCH(bool, writable);
        // init() has already set the variable to a usable directory. Here it is pointed at a
        // regular file, below which no folder can be made, and this has to happen before the app
        // starts.
        if (!writable) {
            writeFile(dir->filePath(QStringLiteral("blocker")), "x");
            qputenv("XDG_STATE_HOME", dir->filePath(QStringLiteral("blocker")).toLocal8Bit());
        }
        QVERIFY(start());
        // Taken before the reset, which replaces the values in the copy.
        const QByteArray before = settings::settingsFileBytes(session.app->context->settings);
        session.app->takeCommands();
        session.app->messages.answers.push_back(MessageAnswer::Ok);
        session.menu->restoreDefaults();
        // Expecting AT&F as the very first command means that no read comes before it: the copy is
        // certain here and goes into the backup as it is.
        QCOMPARE(session.app->takeCommands().value(0), QByteArray("AT&F"));
        const QList<settings::BackupFile> backups = settings::listBackups();
        if (writable) {
            QCOMPARE(backups.size(), 1);
            const QByteArray content = contentOf(backups.first().path);
            // Skips everything up to and including the first line break, which is the comment
            // line, so the rest can be compared byte for byte with the copy.
            QCOMPARE(content.mid(content.indexOf('\n') + 1), before);
            QCOMPARE(backups.first().operation, settings::BackupOperation::BeforeReset);
            // The confirmation, and after the reset the word that names the backup.
            QCOMPARE(session.app->messages.shown.size(), 2);
            QVERIFY2(session.app->messages.texts().last().contains(QDir::toNativeSeparators(backups.first().path)),
                     qPrintable(session.app->messages.texts().last()));
        } else {
            QVERIFY(backups.isEmpty());
            // The confirmation, the notice that the backup failed, and the word that the reset is
            // done. The notice sits at index 1, before the result, and names the folder.
            QCOMPARE(session.app->messages.shown.size(), 3);
            QVERIFY2(session.app->messages.texts().at(1).contains(settings::backupFolder()),
                     qPrintable(session.app->messages.texts().at(1)));
            QCOMPARE(session.app->messages.texts().last(), QStringLiteral("Ravonelの設定内容を初期値に戻しました。"));
        }
    }

    // A "登録" the adapter refused leaves the refused value in the copy: the
    // backup before "初期値に戻す" reads the adapter anew instead, as
    // "ravonelctl reset" does, and holds what the adapter holds.
    void backupAfterARefusedApplyHoldsTheAdaptersValue()
    {
        emulator::Config config = adapterConfig();
        config.errorOn.insert("AT$A1=1");
        QVERIFY(start(config));
        shell::AppContext& c = *session.app->context;
        auto* page = session.open<screens::SettingsPage>(QStringLiteral("Command2"));
        QVERIFY(page);
        page->findChild<QAbstractButton*>(QStringLiteral("Option9_1"))->click();
        page->applyButton()->click();
        QVERIFY(c.settingsMayDiffer());
        QCOMPARE(c.settings.number({settings::NumberReg::CommunicationClass, 1}), 1); // refused, yet in the copy
        session.app->takeCommands();

        session.app->messages.answers.push_back(MessageAnswer::Ok);
        session.menu->restoreDefaults();
        const QList<QByteArray> commands = session.app->takeCommands();
        const qsizetype reset = commands.indexOf("AT&F");
        // Commands are counted from 0, so the position of AT&F equals the number of commands
        // before it. Matching the count of a full read shows that the read was complete and that
        // nothing else was sent ahead of the reset.
        QCOMPARE(reset, settings::fullReadQueryCount(c.settings.romVersion)); // the whole read came first
        QVERIFY(commands.contains("AT$A1?"));
        const QList<settings::BackupFile> backups = settings::listBackups();
        QCOMPARE(backups.size(), 1);
        // Split so that whole lines are compared; a plain search for "$A1=1" would also match a
        // longer value that begins with 1.
        const QByteArrayList lines = contentOf(backups.first().path).split('\n');
        QVERIFY(lines.contains("$A1=2"));
        QVERIFY(!lines.contains("$A1=1"));
    }

private:
    // The file to restore: the copy with 通信クラス of TEL1 and TEL2 and 着信転送トーキ設定
    // changed, in the catalogue's order $A1, $B1, $Z5.
    void chooseFileWithThreeChanges()
    {
        // Starts from the current copy, so start() must have run. The test counts on all three
        // values differing from what the emulator holds, as an equal one would drop out of the
        // preview and of the expected commands.
        settings::DeviceSettings wanted = session.app->context->settings;
        wanted.number({settings::NumberReg::CommunicationClass, 1}) = 1;
        wanted.number({settings::NumberReg::ForwardingAnnouncement}) = 3;
        wanted.number({settings::NumberReg::CommunicationClass, 2}) = 1;
        chooser.path = dir->filePath(QStringLiteral("wanted.txt"));
        writeFile(chooser.path, settings::settingsFileBytes(wanted));
    }

    // Connects the session to the emulator and then installs the test's chooser and the menu's
    // file actions. Returns false when the session does not start, so callers wrap it in QVERIFY.
    bool start(emulator::Config config = adapterConfig())
    {
        if (!session.start(std::move(config)))
            return false;
        shell::AppContext& c = *session.app->context;
        // Set before any file action can be triggered, so that no real dialog opens. The context
        // keeps only a pointer to the member; cleanup() stops the session while the chooser still
        // exists.
        c.files = &chooser;
        c.settingsFileActions = settings_file_menu::settingsFileActions(c);
        return true;
    }

    // Looks the action up by object name below the menu, so a session with a menu must be running.
    // findChild() returns null for a name that does not exist.
    QAction* action(const char* name) { return session.menu->findChild<QAction*>(QLatin1String(name)); }

    // Held by pointer so that init() can make a new directory for each test and cleanup() can
    // remove it at a chosen moment, after the session has stopped.
    std::unique_ptr<QTemporaryDir> dir;
    test::MenuSession session;
    AnsweringChooser chooser;
};

RAVONEL_TEST_MAIN(TestSettingsFileMenu)
#include "tst_settings_file_menu.moc"

/*
 * Checks the program's message boxes at two levels. The procedures() rows call the shell's message
 * functions with a recording box and compare title, text and style, with no window opened. The
 * qtBoxesSpeakJapanese() rows open the real dialog and press a button from a callback armed
 * beforehand, because show() blocks until the dialog closes. Qt Test runs a test once for each row
 * of the _data function of the same name, so a new message needs only a new row. A last test
 * checks that the help contexts have their pages.
 */
#include "test_registry.h"
#include "modal_answer.h"
#include "recording_messages.h"
#include "shell/help_window.h"
#include "shell/message_dialog.h"
#include "shell/qt_message_boxes.h"
#include "shell/translation.h"
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace ravonel;
using shell::MessageStyle;

class TestMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void procedures_data();
    void procedures();
    void qtBoxesSpeakJapanese_data();
    void qtBoxesSpeakJapanese();
    void everyHelpTopicExists();
};

void TestMessages::procedures_data()
{
    // The column holds exactly this std::function type, so each row has to wrap its lambda
    // explicitly; a bare lambda would be a different type and not match the column.
    QTest::addColumn<std::function<void(shell::MessageBoxes&)>>("show");
    QTest::addColumn<QString>("text");
    using B = shell::MessageBoxes;
    // clang-format off
    QTest::newRow("input")        << std::function<void(B&)>([](B& b) { shell::showInputError(b, nullptr); })       << "入力ｴﾗｰ";
    QTest::newRow("command")      << std::function<void(B&)>([](B& b) { shell::showCommandError(b, nullptr); })     << "ATｺﾏﾝﾄﾞｴﾗｰ";
    QTest::newRow("init")         << std::function<void(B&)>([](B& b) { shell::showInitError(b, nullptr); })        << "ﾃﾞｰﾀ初期化ｴﾗｰ";
    QTest::newRow("file read")    << std::function<void(B&)>([](B& b) { shell::showFileReadError(b, nullptr); })    << "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ";
    // Without a PortProblem the message is the first line alone, with the number filled in.
    QTest::newRow("port 9")       << std::function<void(B&)>([](B& b) { shell::showPortOpenError(b, nullptr, 9); }) << "COMﾎﾟｰﾄ 9 がｵｰﾌﾟﾝできません。";
    // The second line names the device and why it could not be used.
    using link::PortError;
    // The problem is taken by value so that an empty path can be filled in with /dev/ttyUSB0. The
    // returned function holds its own copy, because it runs in procedures(), after this function
    // has returned.
    const auto port1 = [](shell::PortProblem problem) {
        problem.path = problem.path.isEmpty() ? QStringLiteral("/dev/ttyUSB0") : problem.path;
        return std::function<void(B&)>([problem](B& b) { shell::showPortOpenError(b, nullptr, 1, problem); });
    };
    // Ends in "\r", the line break of these messages, so a row only adds what follows on the
    // second line.
    const QString first = QStringLiteral("COMﾎﾟｰﾄ 1 がｵｰﾌﾟﾝできません。\r");
    // A running holder is named by process id and program; the lock's file and owner stay out of
    // the text.
    QTest::newRow("port held")    << port1({.error = PortError::Busy, .lock = {.file = "/run/lock/LCK..ttyUSB0", .exists = true, .pid = 4242, .program = "minicom", .owner = "sato", .running = true}})
                                  << first + "/dev/ttyUSB0: ﾎﾟｰﾄは別のﾌﾟﾛｸﾞﾗﾑ (PID 4242 minicom) が使用中です。";
    // With the holder no longer running, the text turns to the lock file: who owns it, which
    // process left it, and the command that removes it, built from the lock's path.
    QTest::newRow("stale lock")   << port1({.error = PortError::StaleLock, .lock = {.file = "/run/lock/LCK..ttyUSB0", .exists = true, .pid = 4242, .program = "ravonel-setup", .owner = "root", .running = false}})
                                  << first + "ﾛｯｸﾌｧｲﾙ /run/lock/LCK..ttyUSB0 (所有者 root) が残っています。作ったﾌﾟﾛｸﾞﾗﾑ (PID 4242 ravonel-setup) はもう動いていません。\r端末で sudo rm /run/lock/LCK..ttyUSB0 を実行して削除してください。";
    // A filled notAFile changes the explanation: the owner is dropped, and the word "a FIFO" is
    // not quoted either.
    QTest::newRow("lock is a FIFO") << port1({.error = PortError::StaleLock, .lock = {.file = "/run/lock/LCK..ttyUSB0", .exists = true, .owner = "sato", .notAFile = "a FIFO"}})
                                  << first + "ﾛｯｸﾌｧｲﾙ /run/lock/LCK..ttyUSB0 は通常のﾌｧｲﾙではなく、ﾛｯｸとして使えません。\r端末で sudo rm /run/lock/LCK..ttyUSB0 を実行して削除してください。";
    // No pid is given and notAFile is empty, so the owner is named but no process.
    QTest::newRow("lock names no process") << port1({.error = PortError::StaleLock, .lock = {.file = "/run/lock/LCK..ttyUSB0", .exists = true, .owner = "sato"}})
                                  << first + "ﾛｯｸﾌｧｲﾙ /run/lock/LCK..ttyUSB0 (所有者 sato) が残っていますが、ﾌﾟﾛｸﾞﾗﾑを示していません。\r端末で sudo rm /run/lock/LCK..ttyUSB0 を実行して削除してください。";
    // The reason passed in is shown in brackets on a line of its own; the closing line tells the
    // user that the work goes on.
    QTest::newRow("own file not written") << std::function<void(B&)>([](B& b) { shell::showFileNotWritten(b, nullptr, "/home/u/.local/state/ravonel/devices/ttyUSB0/update.log", "Not a directory"); })
                                  << "ファイル /home/u/.local/state/ravonel/devices/ttyUSB0/update.log を書き込めませんでした。\r（Not a directory）\r処理は続けます。";
    QTest::newRow("transfer not started") << std::function<void(B&)>([](B& b) { shell::showTransferNotStarted(b, nullptr, "ravonelctl was not found"); })
                                  << "バージョンアップの処理を開始できませんでした。\r（ravonelctl was not found）";
    QTest::newRow("no such device") << port1({.error = PortError::NoSuchDevice}) << first + "/dev/ttyUSB0: ﾃﾞﾊﾞｲｽがありません。";
    // Mode 0660 gives the group access and the user is not in it, so joining dialout is the
    // advice.
    QTest::newRow("not in the device's group")
        << port1({.error = PortError::PermissionDenied, .access = link::DeviceAccess{.owner = "root", .group = "dialout", .mode = 0660, .userInGroup = false}})
        << first + "/dev/ttyUSB0: ｱｸｾｽが拒否されました。ｸﾞﾙｰﾌﾟ dialout に参加し (sudo usermod -aG dialout $USER)、ﾛｸﾞｲﾝし直してください。";
    // userInGroup is false here too, but mode 0600 gives the group nothing, so joining would not
    // help. The text states owner, group and mode instead, the mode in octal.
    QTest::newRow("in the device's group, or it is root's alone")
        << port1({.error = PortError::PermissionDenied, .access = link::DeviceAccess{.owner = "root", .group = "root", .mode = 0600, .userInGroup = false}})
        << first + "/dev/ttyUSB0: ｱｸｾｽが拒否されました (所有者 root、ｸﾞﾙｰﾌﾟ root、ﾓｰﾄﾞ 0600)。";
    // Each finding gets a line of its own, in this order: no answer, the refused speed, then the
    // CTS hint.
    QTest::newRow("no answer: a speed refused, CTS low")
        << port1({.noAnswer = true, .refusedSpeeds = {230400}, .lineHints = {link::LineHint::CtsLow}})
        << first + "/dev/ttyUSB0: ｱﾀﾞﾌﾟﾀが応答しません。\rﾎﾟｰﾄは 230400 bit/s で動作できません。\r"
                   "CTSがｵﾌです。ｱﾀﾞﾌﾟﾀの電源が切れているか、ｹｰﾌﾞﾙがRTS/CTSを通していない可能性があります。";
    QTest::newRow("command, CTS low")
        << std::function<void(B&)>([](B& b) { shell::showCommandError(b, nullptr, shell::lineHintLines({link::LineHint::CtsLow})); })
        << "ATｺﾏﾝﾄﾞｴﾗｰ\rCTSがｵﾌです。ｱﾀﾞﾌﾟﾀの電源が切れているか、ｹｰﾌﾞﾙがRTS/CTSを通していない可能性があります。";
    QTest::newRow("update")       << std::function<void(B&)>([](B& b) { shell::showUpdateIncomplete(b, nullptr); })
                                  << "Ravonelがバージョンアップ未完状態のため、\rバージョンアップ以外の機能を実行することができません。";
    // clang-format on
}

void TestMessages::procedures()
{
    QFETCH(std::function<void(shell::MessageBoxes&)>, show);
    QFETCH(QString, text);
    test::RecordingMessageBoxes boxes;
    show(boxes);
    // A failed QCOMPARE leaves the test, so first() below is not reached with an empty list.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().title, QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"));
    QCOMPARE(boxes.shown.first().text, text);
    QCOMPARE(boxes.shown.first().style, MessageStyle::OkExclamation);
}

void TestMessages::qtBoxesSpeakJapanese_data()
{
    // Enum values travel as int and are cast back in the test. The button texts are given without
    // their accelerators.
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes no cancel, no") << int(MessageStyle::YesNoCancelExclamation)
                                       << QStringList{"はい", "いいえ", "キャンセル"} << int(QDialogButtonBox::No)
                                       << int(shell::MessageAnswer::No);
    QTest::newRow("ok cancel, cancel") << int(MessageStyle::OkCancelExclamation) << QStringList{"OK", "キャンセル"}
                                       << int(QDialogButtonBox::Cancel) << int(shell::MessageAnswer::Cancel);
    QTest::newRow("ok") << int(MessageStyle::OkExclamation) << QStringList{"OK"} << int(QDialogButtonBox::Ok)
                        << int(shell::MessageAnswer::Ok);
}

void TestMessages::qtBoxesSpeakJapanese()
{
    QFETCH(int, style);
    QFETCH(QStringList, buttons);
    QFETCH(int, press);
    QFETCH(int, answer);
    // Static, so the translation is installed once for all rows, while each row still checks the
    // result.
    static const bool translated = shell::installTranslations(shell::Language::Japanese);
    QVERIFY2(translated, "Qt's Japanese translation (qt6-translations-l10n) is not installed");
    QStringList seen;
    QString text;
    // Armed before show(), which returns only when the dialog has closed. The callback can
    // therefore fill the local variables by reference.
    auto answered = test::answerModal(QStringLiteral("MessageBox"), [&](QWidget* w) {
        auto* box = qobject_cast<shell::MessageDialog*>(w);
        text = box->textLabel()->text();
        // Strips the accelerators: "はい(&Y)" becomes "はい", "&OK" becomes "OK".
        for (QAbstractButton* b : box->buttons()->buttons())
            seen << b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
        // The click closes the dialog, so text and buttons have to be read before it.
        box->buttons()->button(QDialogButtonBox::StandardButton(press))->click();
    });
    shell::QtMessageBoxes boxes;
    QCOMPARE(int(boxes.show(nullptr, QStringLiteral("保存"), QStringLiteral("一行目\r二行目"), MessageStyle(style))), answer);
    QVERIFY(*answered);
    // The program's texts break lines with "\r"; the label has to be given "\n".
    QCOMPARE(text, QStringLiteral("一行目\n二行目"));
    // The order is left open, since QDialogButtonBox arranges its buttons to suit the platform.
    for (const QString& b : buttons)
        QVERIFY2(seen.contains(b), qPrintable(seen.join(',')));
}

void TestMessages::everyHelpTopicExists()
{
    // Registers the pages explicitly, which Qt requires when a resource is linked in from a static
    // library.
    Q_INIT_RESOURCE(help);
    // Written out by hand and not taken from the window table, so a topic lost from the table and
    // the pages together is still noticed.
    for (const int context : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
        QVERIFY2(shell::HelpWindow::hasTopic(context), qPrintable(QString::number(context)));
    QVERIFY(!shell::HelpWindow::hasTopic(11));
}

RAVONEL_TEST_MAIN(TestMessages)
#include "tst_messages.moc"

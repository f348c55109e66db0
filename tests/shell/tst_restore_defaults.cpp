/*
 * Runs the main menu's reset to factory settings against an emulated adapter and checks what the
 * user is told, what is sent and what is left behind. The full path is the confirmation, "AT&F",
 * an identification with "ATI3", a complete read and a closing message that names the automatic
 * backup; the other tests stop or divert it at different points. A test connects first and queues
 * its answers before calling restoreDefaults(), because the boxes are answered while that call
 * runs. Backups and history go to the folder in XDG_STATE_HOME, which has to be set before the rig
 * is used.
 */
#include "test_registry.h"
#include "settings/read_settings.h"
#include "expected_queries.h"
#include "startup_rig.h"
#include "shell/window_entry.h"
#include "settings/backup_store.h"
#include "link/history_file.h"
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ravonel;
using shell::MessageAnswer;
using test::StartupRig;

namespace {
const QString confirmation = QStringLiteral(
    "Ravonelの設定内容を初期値に戻します。\r"
    "（ただし、短縮ﾀﾞｲﾔﾙ、ｉ･ﾅﾝﾊﾞｰ電話番号、自己ｱﾄﾞﾚｽ、\r"
    "\u3000自己ｻﾌﾞｱﾄﾞﾚｽ、契約者回線番号、着信転送先ｱﾄﾞﾚｽ、\r"
    "\u3000着信転送元ｱﾄﾞﾚｽ、着信転送元ｻﾌﾞｱﾄﾞﾚｽおよび通信\r"
    "\u3000記録は初期化しません。）");

const QString updateNotice = QStringLiteral("Ravonelがバージョンアップ未完状態のため、\r"
                                            "バージョンアップ以外の機能を実行することができません。");

// Takes the adapter off the line once it has answered "AT&F", before the
// identification is written: the program finds the line broken.
void breakTheLineAfterTheReset(QObject* owner, emulator::EmulatedAdapter& adapter)
{
    auto* watch = new QTimer(owner);
    // An interval of 0 fires on each pass of the event loop, so the reset is noticed while
    // restoreDefaults() is waiting for answers.
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, owner, [watch, &adapter] {
        if (adapter.commandLines().contains("AT&F")) {
            // Stopped first, so that the adapter is taken down only once. The adapter is captured
            // by reference and has to outlive the timer's owner.
            watch->stop();
            adapter.stop();
        }
    });
    watch->start();
}

// The state folder of one test, history and backups included.
struct PrivateState {
    // Members are constructed before this body runs, so the folder exists when its path is
    // exported.
    PrivateState() { qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit()); }
    // Runs before the member is destroyed, so the variable never names a deleted folder.
    ~PrivateState() { qunsetenv("XDG_STATE_HOME"); }
    QTemporaryDir dir;
};
}

class TestRestoreDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The automatic backups go into a folder of the test's own.
    void init()
    {
        // The new folder is created before the previous test's folder is deleted, and the variable
        // is then moved over to it.
        state = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", state->path().toLocal8Bit());
    }
    void resetIdentifiesAgainAndReadsBack();
    void failures_data();
    void failures();
    void cancelSendsNothing();
    void refusedWhileUpdateUnfinished();
    void unfinishedUpdateAfterTheResetLocksTheMenu();
    void brokenLineAfterTheResetEndsTheProgramOnCancel();
    void brokenLineAfterTheResetReconnectsOnAnotherPort();

private:
    std::unique_ptr<QTemporaryDir> state;
};

void TestRestoreDefaults::resetIdentifiesAgainAndReadsBack()
{
    emulator::Config config;
    config.echo = true;
    config.factoryEcho = false; // the adapter stops echoing after the reset
    // Hides the member of the same name and replaces the folder init() chose. Declared before the
    // rig, it is in force for the rig's whole life.
    const PrivateState state;
    StartupRig rig(config);
    QVERIFY(rig.menu->connectToDevice());
    QVERIFY(rig.app->context->exchange.framing().echo);
    // Empties the record of commands, so the list examined below starts with the reset and not
    // with the connection.
    rig.app->takeCommands();
    // A value that only a fresh read can replace; without it, settings left over from the
    // connection would pass the check below.
    rig.app->context->settings.productName = QStringLiteral("stale");
    rig.app->messages.answers.push_back(MessageAnswer::Ok);

    rig.menu->restoreDefaults();

    // The confirmation, then a word after the work naming the automatic backup.
    QCOMPARE(rig.app->messages.texts().size(), 2);
    QCOMPARE(rig.app->messages.texts().first(), confirmation);
    QCOMPARE(rig.app->messages.shown.first().title, QStringLiteral("初期値に戻す"));
    QCOMPARE(rig.app->messages.shown.first().style, shell::MessageStyle::OkCancelExclamation);
    const QList<settings::BackupFile> backups = settings::listBackups();
    QCOMPARE(backups.size(), 1);
    QCOMPARE(rig.app->messages.texts().last(),
             QStringLiteral("Ravonelの設定内容を初期値に戻しました。\r戻す前の設定は自動バックアップ %1 にあります。")
                 .arg(QDir::toNativeSeparators(backups.first().path)));
    QCOMPARE(rig.app->messages.shown.last().style, shell::MessageStyle::Ok);
    const QList<QByteArray> sent = rig.app->takeCommands();
    // The first "ATI3" identifies the adapter again; the second is already the first query of the
    // complete read. Hence the total below is 2 plus the read's query count.
    QCOMPARE(sent.mid(0, 3), (QList<QByteArray>{"AT&F", "ATI3", "ATI3"}));
    QCOMPARE(sent.size(), 2 + settings::fullReadQueryCount(rig.app->context->settings.romVersion));
    // Echo was on when the rig connected and the factory setting turns it off, so this holds only
    // if the framing was worked out anew after the reset.
    QVERIFY(!rig.app->context->exchange.framing().echo);
    QCOMPARE(rig.app->context->settings.productName, QString::fromLatin1(rig.app->adapter.config().productName));
    QVERIFY(rig.menu->isVisible());
    QVERIFY(rig.app->context->serial.isOpen());
    // In the history as ravonelctl's resets are.
    const QList<QJsonObject> history = link::readHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().value(QStringLiteral("program")).toString(), QStringLiteral("ravonel-setup"));
    QCOMPARE(history.first().value(QStringLiteral("what")).toString(), QStringLiteral("reset"));
    QCOMPARE(history.first().value(QStringLiteral("outcome")).toString(), QStringLiteral("done"));
    QCOMPARE(history.first().value(QStringLiteral("romBefore")).toString(), QStringLiteral("ROM Version V1.60"));
    QVERIFY(history.first().value(QStringLiteral("backup")).toString().endsWith(QLatin1String(".txt")));
}

void TestRestoreDefaults::failures_data()
{
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<QString>("message");
    // The number of commands sent after the confirmation, the refused one included.
    QTest::addColumn<int>("commands");
    QTest::addColumn<bool>("reset"); // the adapter took "AT&F": the backup is named after the failure
    // The adapter kept its settings, so nothing follows the error message.
    QTest::newRow("reset refused") << QByteArray("AT&F") << "ATｺﾏﾝﾄﾞｴﾗｰ" << 1 << false;
    QTest::newRow("no identification") << QByteArray("ATI3") << "ATｺﾏﾝﾄﾞｴﾗｰ" << 2 << true;
    // "AT&F", "ATI3", then a 1.60 read up to the refused query.
    QTest::newRow("reading fails") << QByteArray("AT$D5?") << "ﾃﾞｰﾀ初期化ｴﾗｰ"
                                   << 2 + int(test::expectedQueries(1.6f).indexOf("AT$D5?")) + 1 << true;
}

void TestRestoreDefaults::failures()
{
    QFETCH(QByteArray, refused);
    QFETCH(QString, message);
    QFETCH(int, commands);
    const PrivateState state;
    StartupRig rig;
    QVERIFY(rig.menu->connectToDevice());
    rig.app->takeCommands();
    // Set only after connecting, since a refused "ATI3" would already make the connection fail.
    rig.app->adapter.updateConfig([refused](emulator::Config& c) { c.errorOn.insert(refused); });
    rig.app->messages.answers.push_back(MessageAnswer::Ok);
    rig.menu->restoreDefaults();
    QFETCH(bool, reset);
    QCOMPARE(rig.app->messages.texts().mid(0, 2), (QStringList{confirmation, message}));
    // The third message, with the backup's name, comes only when the adapter took the reset,
    // because only then are the old settings gone.
    QCOMPARE(rig.app->messages.texts().size(), reset ? 3 : 2);
    if (reset)
        QVERIFY(rig.app->messages.texts().last().startsWith(QStringLiteral("Ravonelの設定内容を初期値に戻しました。")));
    QCOMPARE(rig.app->takeCommands().size(), commands);
    QVERIFY(rig.app->context->serial.isOpen()); // the port stays open; the user may retry
    const QList<QJsonObject> history = link::readHistory();
    QCOMPARE(history.size(), 1);
    // The entry says "failed" even where "AT&F" was accepted: the outcome covers the whole
    // procedure, reading back included.
    QCOMPARE(history.first().value(QStringLiteral("outcome")).toString(), QStringLiteral("failed"));
}

void TestRestoreDefaults::cancelSendsNothing()
{
    StartupRig rig;
    QVERIFY(rig.menu->connectToDevice());
    rig.app->takeCommands();
    rig.app->messages.answers.push_back(MessageAnswer::Cancel);
    rig.menu->restoreDefaults();
    // Not a single query either, so the backup is not begun before the user has agreed.
    QVERIFY(rig.app->takeCommands().isEmpty());
}

void TestRestoreDefaults::refusedWhileUpdateUnfinished()
{
    emulator::Config config;
    config.romText = "ROM Version V0.00";
    StartupRig rig(config);
    QVERIFY(rig.menu->connectToDevice());
    rig.app->takeCommands();
    // Connecting to such an adapter already shows the notice, so the record is cleared to count
    // only what the reset adds.
    rig.app->messages.shown.clear();
    rig.menu->restoreDefaults();
    // The refusal comes in place of the confirmation, which is why no answer is queued.
    QCOMPARE(rig.app->messages.shown.size(), 1);
    QVERIFY(rig.app->messages.shown.first().text.startsWith(QStringLiteral("Ravonelがバージョンアップ未完状態")));
    QVERIFY(rig.app->takeCommands().isEmpty());
}

void TestRestoreDefaults::unfinishedUpdateAfterTheResetLocksTheMenu()
{
    StartupRig rig;
    QVERIFY(rig.menu->connectToDevice());
    rig.app->takeCommands();
    // Changed after connecting, so start-up sees a normal adapter and only the identification
    // after the reset meets the unfinished one.
    rig.app->adapter.updateConfig([](emulator::Config& c) { c.romText = "ROM Version V0.00"; });
    rig.app->messages.answers.push_back(MessageAnswer::Ok);

    rig.menu->restoreDefaults();

    // As at start-up: the notice once, nothing read, every button locked but
    // the update's and "終了".
    QCOMPARE(rig.app->messages.texts(), (QStringList{confirmation, updateNotice}));
    QCOMPARE(rig.app->takeCommands(), (QList<QByteArray>{"AT&F", "ATI3"}));
    QCOMPARE(rig.app->context->deviceState(), link::UpdateUnfinished);
    const QStringList locked = shell::buttonsLockedDuringUpdate(rig.app->context->windows, QStringLiteral("Main"));
    // Checks each button against the table and on screen: Command8 and Command10 are enabled and
    // not listed as locked, and for the others both are reversed.
    for (const QPushButton* button : rig.menu->findChildren<QPushButton*>()) {
        const bool free = button->objectName() == "Command8" || button->objectName() == "Command10";
        QVERIFY2(button->isEnabled() == free, qPrintable(button->objectName()));
        QCOMPARE(locked.contains(button->objectName()), !free);
    }
    QVERIFY(rig.menu->isVisible());
}

void TestRestoreDefaults::brokenLineAfterTheResetEndsTheProgramOnCancel()
{
    StartupRig rig;
    QVERIFY(rig.menu->connectToDevice());
    rig.app->messages.answers.push_back(MessageAnswer::Ok);
    breakTheLineAfterTheReset(rig.menu.get(), rig.app->adapter);
    // Has to be armed before restoreDefaults(), because the port choice opens inside that call.
    auto answered = test::cancelPortChoice();

    rig.menu->restoreDefaults();

    QVERIFY(*answered);
    // The broken line is reported as a command error only; the closing message about the backup
    // does not appear on this path.
    QCOMPARE(rig.app->messages.texts(), (QStringList{confirmation, QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ")}));
    QCOMPARE(rig.app->context->deviceState(), link::NoAdapter);
    QVERIFY(!rig.app->context->serial.isOpen());
    QVERIFY(!rig.menu->isVisible());
    QCOMPARE(rig.ended, 1);
}

void TestRestoreDefaults::brokenLineAfterTheResetReconnectsOnAnotherPort()
{
    StartupRig rig;
    QVERIFY(rig.menu->connectToDevice());
    emulator::Config otherConfig;
    // A name of its own, so the settings checked at the end can only have been read from the
    // second adapter.
    otherConfig.productName = "Ravonel-2";
    emulator::EmulatedAdapter other(otherConfig);
    QVERIFY(other.start());
    // Only COM2 leads to the second adapter, so reconnecting depends on the port picked in the
    // window.
    rig.mapPort(2, other.slavePath());
    rig.app->messages.answers.push_back(MessageAnswer::Ok);
    breakTheLineAfterTheReset(rig.menu.get(), rig.app->adapter);
    auto answered = test::choosePort(2);

    rig.menu->restoreDefaults();

    QVERIFY(*answered);
    QCOMPARE(rig.app->messages.texts(), (QStringList{confirmation, QStringLiteral("ATｺﾏﾝﾄﾞｴﾗｰ")}));
    QCOMPARE(rig.app->context->deviceState(), link::AdapterNormal);
    QCOMPARE(rig.app->context->port(), 2);
    QCOMPARE(rig.app->context->settings.productName, QStringLiteral("Ravonel-2"));
    QVERIFY(rig.menu->isVisible());
    // The reconnection has to leave the menu fully usable, including the buttons an unfinished
    // update would lock.
    for (const QString& name : shell::buttonsLockedDuringUpdate(rig.app->context->windows, QStringLiteral("Main")))
        QVERIFY2(rig.menu->button(name)->isEnabled(), qPrintable(name));

    // Ending the program still asks whether to store the settings.
    rig.app->messages.shown.clear();
    QVERIFY(!rig.menu->close()); // the recorded box answers Cancel
    QCOMPARE(rig.app->messages.shown.size(), 1);
    QCOMPARE(rig.app->messages.shown.first().title, QStringLiteral("保存"));
    // The refused close leaves the program running, so no end has been counted.
    QCOMPARE(rig.ended, 0);
}

RAVONEL_TEST_MAIN(TestRestoreDefaults)
#include "tst_restore_defaults.moc"

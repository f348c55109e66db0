/*
 * Runs the program's start-up against an emulated adapter, from the remembered port to a usable
 * menu or to the end of the program. Each test prepares a rig first, by its port map, port file or
 * adapter configuration, and then calls connectToDevice(). That call does not return while the
 * port choice is open, so tests that expect the dialog arrange its answer beforehand and check
 * afterwards that the answer was given. The outcome is read from the messages, the port file and
 * the context.
 */
#include "test_registry.h"
#include "settings/read_settings.h"
#include "startup_rig.h"
#include "shell/window_entry.h"
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ravonel;
using test::StartupRig;

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalStart();
    void noAnswerThenAnotherPort();
    void cancelEndsWithoutSavePrompt();
    void closeBoxRetriesTheFailedPort();
    void unfinishedUpdateLocksTheMenu();
    void failedReadLeadsToThePortChoice_data();
    void failedReadLeadsToThePortChoice();
    void portFileWithGarbageMeansPort1();
    void unwritablePortFileDoesNotStopStartUp();
};

void TestStartup::normalStart()
{
    StartupRig rig;
    QVERIFY(rig.menu->connectToDevice());
    QVERIFY(rig.menu->isVisible());
    QVERIFY(rig.app->messages.shown.isEmpty());
    QCOMPARE(rig.portFile(), QByteArray("1\r\n"));
    QCOMPARE(rig.app->context->settings.romText, QStringLiteral("ROM Version V1.60"));
    // One command identifies the device; the number of queries after it depends on the version
    // found in the reply.
    QCOMPARE(rig.app->adapter.commandLines().size(), 1 + settings::fullReadQueryCount(rig.app->context->settings.romVersion));
    QVERIFY(rig.app->context->serial.isOpen());
}

void TestStartup::noAnswerThenAnotherPort()
{
    StartupRig rig;
    test::PtyPeer silent;
    // Port 1 leads to a peer that does not answer and port 4 to the adapter, so start-up can
    // succeed only through the second choice.
    rig.mapPort(1, silent.slavePath());
    rig.mapPort(4, rig.app->adapter.slavePath());
    auto answered = test::choosePort(4);
    QVERIFY(rig.menu->connectToDevice());
    QVERIFY(*answered);
    QCOMPARE(rig.app->messages.texts(), QStringList{test::noAnswerMessage(1, silent.slavePath())});
    // The port that answered is remembered, not the one tried first.
    QCOMPARE(rig.portFile(), QByteArray("4\r\n"));
    QCOMPARE(rig.app->context->port(), 4);
}

void TestStartup::cancelEndsWithoutSavePrompt()
{
    StartupRig rig;
    test::PtyPeer silent;
    rig.mapPort(1, silent.slavePath());
    auto answered = test::cancelPortChoice();
    QVERIFY(!rig.menu->connectToDevice());
    QVERIFY(*answered);
    QCOMPARE(test::firstLines(rig.app->messages.texts()), QStringList{test::portMessage(1)}); // no "保存" question
    QVERIFY(!rig.menu->isVisible());
    QCOMPARE(rig.ended, 1);
    QCOMPARE(rig.app->context->deviceState(), link::NoAdapter);
    QCOMPARE(rig.portFile(), QByteArray("<none>")); // a port that never answered is not remembered
}

void TestStartup::closeBoxRetriesTheFailedPort()
{
    StartupRig rig;
    test::PtyPeer silent;
    rig.mapPort(3, silent.slavePath());
    rig.writePortFile("3\r\n");
    auto first = test::answerModal(QStringLiteral("ComSel"), [](QWidget* window) {
        // The port that just failed is selected; the close box changes nothing.
        QVERIFY(window->findChild<QAbstractButton*>(QStringLiteral("Option_2"))->isChecked());
        window->close();
        // Closing the box tries port 3 again, which fails and opens the dialog a second time. Its
        // answer must be arranged by then, or connectToDevice() would go on waiting.
        test::cancelPortChoice();
    });
    QVERIFY(!rig.menu->connectToDevice());
    QVERIFY(*first);
    // One message for each of the two attempts. The parentheses keep the macro from splitting the
    // list at its comma.
    QCOMPARE(test::firstLines(rig.app->messages.texts()), (QStringList{test::portMessage(3), test::portMessage(3)}));
}

void TestStartup::unfinishedUpdateLocksTheMenu()
{
    emulator::Config config;
    // This version in the reply is what puts the context into the UpdateUnfinished state.
    config.romText = "ROM Version V0.00";
    StartupRig rig(config);
    QVERIFY(rig.menu->connectToDevice());
    const QString notice = QStringLiteral("Ravonelがバージョンアップ未完状態のため、\r"
                                          "バージョンアップ以外の機能を実行することができません。");
    QCOMPARE(rig.app->messages.texts(), QStringList{notice});
    QCOMPARE(rig.app->adapter.commandLines(), QList<QByteArray>{"ATI3"}); // the settings are not read
    QCOMPARE(rig.app->context->deviceState(), link::UpdateUnfinished);
    const QStringList locked = shell::buttonsLockedDuringUpdate(rig.app->context->windows, QStringLiteral("Main"));
    // With an empty list the loops below would pass without checking a single button.
    QVERIFY(!locked.isEmpty());
    QVERIFY(!locked.contains(QStringLiteral("Command8")));
    for (const QString& name : locked)
        QVERIFY2(!rig.menu->button(name)->isEnabled(), qPrintable(name));
    QVERIFY(rig.menu->button("Command8")->isEnabled());
    QVERIFY(rig.menu->button("Command10")->isEnabled());

    // The refusal inside each screen button is a second guard.
    rig.app->messages.shown.clear();
    // Calling the menu directly gets past the disabled buttons and reaches the refusal itself.
    for (const QString& name : locked)
        rig.menu->openWindowOf(name);
    // One notice for each locked button, so a button that opened its window without refusing would
    // show up as a missing entry.
    QCOMPARE(rig.app->messages.texts(), QStringList(locked.size(), notice));
    QPointer<QWidget> update = shell::openWindowOf(*rig.app->context, rig.menu.get(), QStringLiteral("Command8"));
    QVERIFY(update);
    QCOMPARE(update->objectName(), QStringLiteral("DLOAD"));
    delete update.data();
}

void TestStartup::failedReadLeadsToThePortChoice_data()
{
    QTest::addColumn<QByteArray>("errorOn");
    QTest::addColumn<int>("hangupAfter");
    // Each row sets one fault and leaves the other at its empty or zero value.
    QTest::newRow("one query refused") << QByteArray("AT$M1?") << 0;
    QTest::newRow("device gone in the middle") << QByteArray() << 12;
}

void TestStartup::failedReadLeadsToThePortChoice()
{
    QFETCH(QByteArray, errorOn);
    QFETCH(int, hangupAfter);
    emulator::Config config;
    if (!errorOn.isEmpty())
        config.errorOn.insert(errorOn);
    config.hangupAfter = hangupAfter;
    StartupRig rig(config);
    auto answered = test::cancelPortChoice();
    QVERIFY(!rig.menu->connectToDevice());
    QVERIFY(*answered);
    QCOMPARE(test::firstLines(rig.app->messages.texts()), QStringList{test::portMessage(1)});
    QCOMPARE(rig.portFile(), QByteArray("1\r\n")); // it answered, so it is remembered
    // The port had been opened and had answered, so this shows that a failed read closes it again.
    QVERIFY(!rig.app->context->serial.isOpen());
}

void TestStartup::portFileWithGarbageMeansPort1()
{
    StartupRig rig;
    // Ten bytes: two outside ASCII, a space and seven letters. The space also ends the second hex
    // escape.
    rig.writePortFile(QByteArray("\xff\xfe garbage", 10));
    QVERIFY(rig.menu->connectToDevice());
    QCOMPARE(rig.app->context->port(), 1);
    // The unreadable content has been replaced by the port that was used.
    QCOMPARE(rig.portFile(), QByteArray("1\r\n"));
}

void TestStartup::unwritablePortFileDoesNotStopStartUp()
{
    StartupRig rig;
    // Not even root can create a folder under /proc, so the write fails whoever runs the suite.
    rig.app->context->connection.portChoiceDir = QStringLiteral("/proc/ravonel-not-writable");
    QVERIFY(rig.menu->connectToDevice());
    QVERIFY(rig.app->messages.shown.isEmpty());
}

RAVONEL_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

/*
 * Checks what closing the main menu does while a device is connected: the question about saving,
 * the store command and the end of the program. closing() runs once per row of closing_data(); it
 * connects through a StartupRig, queues the answer for the recorded question, closes the menu, and
 * compares the commands, messages and final state. The other test covers a device with an
 * unfinished update, where closing asks nothing and sends nothing.
 */
#include "test_registry.h"
#include "startup_rig.h"
#include <QTest>

using namespace ravonel;
using shell::MessageAnswer;
using test::StartupRig;

namespace {
const QString saveQuestion = QStringLiteral("設定値をRavonelの不揮発性メモリに書き込みますか？\r"
                                            "（書き込まない場合、設定値はRavonelの電源を切ると\r"
                                            "  保存されません｡）");
}

class TestShutdown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closing_data();
    void closing();
    void unfinishedUpdateEndsWithoutQuestion();
};

void TestShutdown::closing_data()
{
    // The answer is carried as an int and turned back into a MessageAnswer in closing().
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("storeRefused");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("messages");
    const QStringList question{saveQuestion};
    QTest::newRow("yes stores") << int(MessageAnswer::Yes) << false << true << QList<QByteArray>{"AT$S"} << question;
    // A refused store does not keep the program open: the error message follows the question, and
    // the program still ends.
    QTest::newRow("yes, store refused") << int(MessageAnswer::Yes) << true << true << QList<QByteArray>{"AT$S"}
                                        << (question + QStringList{"ATｺﾏﾝﾄﾞｴﾗｰ"});
    QTest::newRow("no ends without storing") << int(MessageAnswer::No) << false << true << QList<QByteArray>{} << question;
    QTest::newRow("cancel stays") << int(MessageAnswer::Cancel) << false << false << QList<QByteArray>{} << question;
}

void TestShutdown::closing()
{
    QFETCH(int, answer);
    QFETCH(bool, storeRefused);
    QFETCH(bool, ends);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, messages);
    emulator::Config config;
    if (storeRefused)
        config.errorOn.insert("AT$S");
    StartupRig rig(config);
    QVERIFY(rig.menu->connectToDevice());
    // Discards the commands sent while connecting, so that the later comparison sees only what
    // closing sends.
    rig.app->takeCommands();
    // The answer has to be queued before close(), because the question is asked during that call.
    rig.app->messages.answers.push_back(MessageAnswer(answer));

    // close() returns false when the user cancels; the menu must then stay usable with the port
    // still open.
    QCOMPARE(rig.menu->close(), ends);
    QCOMPARE(rig.app->takeCommands(), sent);
    QCOMPARE(rig.app->messages.texts(), messages);
    QCOMPARE(rig.app->messages.shown.first().title, QStringLiteral("保存"));
    QCOMPARE(rig.app->messages.shown.first().style, shell::MessageStyle::YesNoCancelExclamation);
    QCOMPARE(rig.ended, ends ? 1 : 0);
    QCOMPARE(rig.app->context->serial.isOpen(), !ends);
    QCOMPARE(rig.app->help.quits, ends ? 1 : 0);
    if (!ends) {
        QVERIFY(rig.menu->isVisible());
        QVERIFY(rig.menu->isEnabled());
    }
}

void TestShutdown::unfinishedUpdateEndsWithoutQuestion()
{
    emulator::Config config;
    config.romText = "ROM Version V0.00";
    StartupRig rig(config);
    QVERIFY(rig.menu->connectToDevice());
    // Connecting to such a device already shows a notice. It is cleared here so that the empty
    // list below speaks for closing alone.
    rig.app->messages.shown.clear();
    rig.app->takeCommands();
    QVERIFY(rig.menu->close());
    QVERIFY(rig.app->messages.shown.isEmpty());
    QVERIFY(rig.app->takeCommands().isEmpty());
    QVERIFY(!rig.app->context->serial.isOpen());
    QCOMPARE(rig.ended, 1);
}

RAVONEL_TEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"

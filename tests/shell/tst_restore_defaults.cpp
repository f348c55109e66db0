#include "startup_rig.h"
#include <QTest>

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
}

class TestRestoreDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resetIdentifiesAgainAndReadsBack();
    void failures_data();
    void failures();
    void cancelSendsNothing();
    void refusedWhileUpdateUnfinished();
};

void TestRestoreDefaults::resetIdentifiesAgainAndReadsBack()
{
    emulator::Config config;
    config.echo = true;
    config.factoryEcho = false; // the adapter stops echoing after the reset
    StartupRig rig(config);
    QVERIFY(rig.menu->ConnectToDevice());
    QVERIFY(rig.app.context->exchange.echoEnabled);
    rig.app.takeCommands();
    rig.app.context->settings.productName = QStringLiteral("stale");
    rig.app.messages.answers.push_back(MessageAnswer::Ok);

    rig.menu->restoreDefaults();

    QCOMPARE(rig.app.messages.texts(), QStringList{confirmation});
    QCOMPARE(rig.app.messages.shown.first().title, QStringLiteral("初期値に戻す"));
    QCOMPARE(rig.app.messages.shown.first().style, shell::MessageStyle::OkCancelExclamation);
    const QList<QByteArray> sent = rig.app.takeCommands();
    QCOMPARE(sent.mid(0, 3), (QList<QByteArray>{"AT&F", "ATI3", "ATI3"}));
    QCOMPARE(sent.size(), 2 + 107);
    QVERIFY(!rig.app.context->exchange.echoEnabled);
    QCOMPARE(rig.app.context->settings.productName, QString::fromLatin1(rig.app.adapter.config().productName));
    QVERIFY(rig.menu->isVisible());
    QVERIFY(rig.app.context->serial.isOpen());
}

void TestRestoreDefaults::failures_data()
{
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("commands");
    QTest::newRow("reset refused") << QByteArray("AT&F") << "ATｺﾏﾝﾄﾞｴﾗｰ" << 1;
    QTest::newRow("no identification") << QByteArray("ATI3") << "ATｺﾏﾝﾄﾞｴﾗｰ" << 2;
    QTest::newRow("reading fails") << QByteArray("AT$D5?") << "ﾃﾞｰﾀ初期化ｴﾗｰ" << 2 + 87; // the 87th query of a 1.60 read
}

void TestRestoreDefaults::failures()
{
    QFETCH(QByteArray, refused);
    QFETCH(QString, message);
    QFETCH(int, commands);
    StartupRig rig;
    QVERIFY(rig.menu->ConnectToDevice());
    rig.app.takeCommands();
    rig.app.adapter.updateConfig([refused](emulator::Config& c) { c.errorOn.insert(refused); });
    rig.app.messages.answers.push_back(MessageAnswer::Ok);
    rig.menu->restoreDefaults();
    QCOMPARE(rig.app.messages.texts(), (QStringList{confirmation, message}));
    QCOMPARE(rig.app.takeCommands().size(), commands);
    QVERIFY(rig.app.context->serial.isOpen()); // the port stays open; the user may retry
}

void TestRestoreDefaults::cancelSendsNothing()
{
    StartupRig rig;
    QVERIFY(rig.menu->ConnectToDevice());
    rig.app.takeCommands();
    rig.app.messages.answers.push_back(MessageAnswer::Cancel);
    rig.menu->restoreDefaults();
    QVERIFY(rig.app.takeCommands().isEmpty());
}

void TestRestoreDefaults::refusedWhileUpdateUnfinished()
{
    emulator::Config config;
    config.romText = "ROM Version V0.00";
    StartupRig rig(config);
    QVERIFY(rig.menu->ConnectToDevice());
    rig.app.takeCommands();
    rig.app.messages.shown.clear();
    rig.menu->restoreDefaults();
    QCOMPARE(rig.app.messages.shown.size(), 1);
    QVERIFY(rig.app.messages.shown.first().text.startsWith(QStringLiteral("Ravonelがバージョンアップ未完状態")));
    QVERIFY(rig.app.takeCommands().isEmpty());
}

QTEST_MAIN(TestRestoreDefaults)
#include "tst_restore_defaults.moc"

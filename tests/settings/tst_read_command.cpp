#include "child_process.h"
#include "emulator/emulated_adapter.h"
#include "expected_queries.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ravonel;

namespace {
struct Run {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// ravonelctl read on COM1 = the given device, in an empty directory.
Run runRead(const QString& device)
{
    QTemporaryDir dir;
    test::ChildOptions options;
    options.workDir = dir.path();
    const test::ChildRun child = test::runChild(
        QStringLiteral(RAVONELCTL_PATH),
        {QStringLiteral("--com"), QStringLiteral("1=") + device, QStringLiteral("--port"), QStringLiteral("1"),
         QStringLiteral("read")},
        options);
    return {child.exitCode, child.outLines(), child.errText()};
}
} // namespace

class TstReadCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsEveryEntryInReadOrder()
    {
        emulator::Config config;
        config.romText = "ROM Version V1.50";
        config.productName = "TA\\128";
        config.registerValues["&Z105"] = "123/45";
        config.registerValues["$D11"] = "0311112222";
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const Run run = runRead(adapter.slavePath());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QCOMPARE(run.out.mid(0, 3),
                 (QStringList{"romText=ROM Version V1.50", "romVersion=1.5", "productName=TA\\\\128"}));
        QCOMPARE(test::listingKeys(run.out), test::expectedEntries(1.5f));
        for (const char* line : {"&Z105.address=123", "&Z105.subaddress=45", "$D11=0311112222"})
            QVERIFY2(run.out.contains(QString::fromLatin1(line)), line);
    }

    void failureNamesTheStep()
    {
        emulator::Config config;
        config.romText = "ROM Version V1.10";
        config.errorOn.insert("AT$M1?");
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const Run run = runRead(adapter.slavePath());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(QStringLiteral("step 16 (AT$M1?)")), qPrintable(run.err));
    }

    void unfinishedUpdateIsNotRead()
    {
        QTemporaryDir dir;
        emulator::Config config;
        config.stateFile = dir.filePath(QStringLiteral("nv.json"));
        QFile state(config.stateFile);
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write(R"({"registers": {}, "firmware": {"romText": "ROM Version V1.60", "incomplete": true}})");
        state.close();
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const Run run = runRead(adapter.slavePath());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(QStringLiteral("unfinished firmware update")), qPrintable(run.err));
        QCOMPARE(adapter.commandLines(), QByteArrayList{"ATI3"});
    }

    void missingPortFails()
    {
        QTemporaryDir dir;
        const Run run = runRead(dir.filePath(QStringLiteral("no-such-device")));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(QStringLiteral("COM1")));
    }
};

QTEST_GUILESS_MAIN(TstReadCommand)
#include "tst_read_command.moc"

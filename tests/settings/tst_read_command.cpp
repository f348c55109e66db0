/*
 * Runs ravonelctl read as a child process against an emulated adapter and judges it by exit code,
 * standard output and standard error. A case fills an emulator::Config, builds an EmulatedAdapter
 * from it and starts that before runRead takes its slavePath as COM1. The child's result comes
 * back as a Run, which is compared with the expected listing or message. The last case gives a
 * path with no device behind it.
 */
#include "ravonelctl_run.h"
#include "emulator/emulated_adapter.h"
#include "expected_queries.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
struct Run {
    // -1 matches neither 0 nor 1, the exit codes the cases expect, so a Run left unfilled cannot
    // pass.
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
    const test::ChildRun child = test::runRavonelctl(test::onDevice(device, {QStringLiteral("read")}), options);
    return {child.exitCode, child.outLines(), child.errText()};
}
} // namespace

class TestReadCommand : public QObject {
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
        // The version is printed as a number, so V1.50 becomes 1.5. The product name is escaped:
        // the adapter holds TA\128 with one backslash and the listing shows two.
        QCOMPARE(run.out.mid(0, 3),
                 (QStringList{"romText=ROM Version V1.50", "romVersion=1.5", "productName=TA\\\\128"}));
        QCOMPARE(test::listingKeys(run.out), test::expectedEntries(1.5f));
        for (const char* line : {"&Z105.address=123", "&Z105.subaddress=45", "$D11=0311112222"})
            QVERIFY2(run.out.contains(QString::fromLatin1(line)), line);
    }

    // One line on standard error naming the query, the register and what
    // happened; nothing on standard output.
    void failureIsNamed_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ERROR") << "error" << "ravonelctl: reading register $M1 (AT$M1?) failed: the adapter answered ERROR\n";
        QTest::newRow("wrong length") << "raw"
                                      << "ravonelctl: reading register $M1 (AT$M1?) failed: the reply did not have the "
                                         "expected form\n";
        // The third line is ATI4: the probe's ATI3 comes first, then the reader's own ATI3. The
        // message must therefore name the product name query.
        QTest::newRow("hang-up") << "hangup 3"
                                 << "ravonelctl: reading the product name (ATI4) failed: the device vanished or was "
                                    "closed by the other side\n";
        QTest::newRow("hang-up at identification") << "hangup 1"
                                                   << "the device vanished or was closed by the other side while the "
                                                      "adapter was being identified\n";
    }
    void failureIsNamed()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        emulator::Config config;
        config.romText = "ROM Version V1.10";
        if (fault == "error")
            config.errorOn.insert("AT$M1?");
        else if (fault == "raw")
            config.rawReply["AT$M1?"] = "0\r"; // after the echo, a digit code where words are expected
        else
            config.hangupAfter = fault.section(u' ', 1).toInt(); // the probe's "ATI3" is line 1
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const Run run = runRead(adapter.slavePath());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        // Comparing only the end lets a row leave out the start of the message, as the
        // identification row does. The count of line feeds then ensures that nothing else was
        // printed before it.
        QVERIFY2(run.err.endsWith(expected) && run.err.count(u'\n') == 1, qPrintable(run.err));
        QVERIFY2(!run.err.contains("step"), "no internal step numbers");
    }

    void unfinishedUpdateIsNotRead()
    {
        QTemporaryDir dir;
        emulator::Config config;
        config.stateFile = dir.filePath(QStringLiteral("nv.json"));
        QFile state(config.stateFile);
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write(R"({"registers": {}, "firmware": {"romText": "ROM Version V1.60", "incomplete": true}})");
        // Closing flushes the state to disk, which has to happen before the adapter is built on
        // that file.
        state.close();
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const Run run = runRead(adapter.slavePath());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(QStringLiteral("unfinished firmware update")), qPrintable(run.err));
        // The identification alone must be enough to refuse: no register query may follow the one
        // ATI3.
        QCOMPARE(adapter.commandLines(), QByteArrayList{"ATI3"});
    }

    void missingPortFails()
    {
        QTemporaryDir dir;
        const Run run = runRead(dir.filePath(QStringLiteral("no-such-device")));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        // The message has to use the port name the user knows, not the path mapped to it.
        QVERIFY(run.err.contains(QStringLiteral("COM1")));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestReadCommand)
#include "tst_read_command.moc"

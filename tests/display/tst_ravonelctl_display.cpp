// ravonelctl charges and log as a user runs them: a separate process on a
// real pseudo-terminal served by the emulated adapter.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
// ravonelctl on COM1 = the adapter, in an empty directory, with no terminal
// on standard input.
test::ChildRun ravonelctl(const emulator::EmulatedAdapter& adapter, const QStringList& args)
{
    // Each call gets a new directory that is removed when the helper returns, so no file left in
    // it by one run can affect the next row.
    QTemporaryDir dir;
    return test::runRavonelctl(test::onDevice(adapter.slavePath(), args), {.workDir = dir.path()});
}

// The command lines after the identification handshakes.
QList<QByteArray> commandsAfterProbe(const emulator::EmulatedAdapter& adapter)
{
    // removeAll drops each ATI3 wherever it stands, so the expected lists do not depend on how
    // many handshakes were made. It also means a later, unexpected ATI3 would go unnoticed by
    // these comparisons.
    QList<QByteArray> lines = adapter.commandLines();
    lines.removeAll("ATI3");
    return lines;
}
} // namespace

// Each _data slot supplies rows of arguments and expected results to the slot of the same name,
// which starts a fresh adapter for every row. The tests check the run from both ends: what the
// process printed and returned, and which command lines the adapter recorded, in order.
class TestRavonelctlDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void charges_data()
    {
        // QFETCH looks columns up by name and type, so these must match the fetches in charges()
        // exactly.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QByteArray>("out");
        const QList<QByteArray> queries{"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10", "AT\\C20"};
        // The total adds up the \C values only: 0 + 120 + 2345678 = 2345798. The \Y values stay
        // out of it, and each value is printed with its leading zeros as the adapter gave it.
        QTest::newRow("read") << QStringList{"charges"} << queries
                              << QByteArray("\\Y0=30\n\\Y1=120\n\\Y2=10\n\\C00=0\n\\C10=000120\n\\C20=2345678\n"
                                            "total=2345798\n");
        // The clears come first and the six queries follow, so the output shows the state after
        // clearing: the \C values and the total are 0, while the \Y values keep 30, 120 and 10.
        QTest::newRow("clear") << QStringList{"charges", "--clear", "--yes"}
                               << QList<QByteArray>{"AT\\C11", "AT\\C21", "AT\\C01"} + queries
                               << QByteArray("\\Y0=30\n\\Y1=120\n\\Y2=10\n\\C00=0\n\\C10=0\n\\C20=0\ntotal=0\n");
    }
    void charges()
    {
        QFETCH(QStringList, args);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QByteArray, out);
        emulator::Config config;
        // List positions map to the command digit: "120" is what AT\Y1 reports, and "000120" below
        // is what AT\C10 reports.
        config.lastCharges = {"30", "120", "10"};
        config.accumulatedCharges = {"0", "000120", "2345678"};
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const test::ChildRun run = ravonelctl(adapter, args);
        // Standard error is checked before the exit code so that a failing run shows its own
        // message instead of just two differing numbers.
        QVERIFY2(run.errText().isEmpty(), qPrintable(run.errText()));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
        // List equality includes order, so this also proves that the clears went out before the
        // queries.
        QCOMPARE(commandsAfterProbe(adapter), sent);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("failing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<QByteArray>>("sent");
        // The expected list ends with the failing command: AT\C10 is the fifth of six queries, and
        // AT\C20 must not follow it.
        QTest::newRow("charge query") << QStringList{"charges"} << QByteArray("AT\\C10")
                                      << "reading the charges failed at AT\\C10"
                                      << QList<QByteArray>{"AT\\Y0", "AT\\Y1", "AT\\Y2", "AT\\C00", "AT\\C10"};
        // The second of three clears fails, so neither AT\C01 nor any query may be sent after it.
        QTest::newRow("charge clear") << QStringList{"charges", "--clear", "--yes"} << QByteArray("AT\\C21")
                                      << "clearing the totals to date failed at AT\\C21"
                                      << QList<QByteArray>{"AT\\C11", "AT\\C21"};
        QTest::newRow("log query") << QStringList{"log"} << QByteArray("AT\\H0")
                                   << "reading the communication log failed" << QList<QByteArray>{"AT\\H0"};
        // A successful clear is followed by AT\H0; after a failed one the log must not be read.
        QTest::newRow("log clear") << QStringList{"log", "--clear", "--yes"} << QByteArray("AT%Z")
                                   << "clearing the communication log failed" << QList<QByteArray>{"AT%Z"};
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, failing);
        QFETCH(QString, message);
        QFETCH(QList<QByteArray>, sent);
        emulator::Config config;
        // The command has to be in errorOn before the adapter is built from this config. An empty
        // value would inject no error, though every row here names a command.
        if (!failing.isEmpty())
            config.errorOn.insert(failing);
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const test::ChildRun run = ravonelctl(adapter, args);
        QCOMPARE(run.exitCode, 1);
        // In the charge query row four queries precede the failing one, yet nothing may reach
        // standard output: partial results are not printed.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
        QCOMPARE(commandsAfterProbe(adapter), sent);
    }

    void log_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QByteArray>("out");
        // The line of 150 z's must come out whole, not wrapped at a terminal width. The bytes B6
        // C5 become half-width katakana in UTF-8, CR LF becomes a single newline, and the two NULs
        // between x and y become two spaces.
        QTest::newRow("read, without breaks") << QStringList{"log"} << QList<QByteArray>{"AT\\H0"}
                                              << "ｶﾅ " + QByteArray(150, 'z') + "\nx  y\n";
        // The log is read back after clearing and is empty by then, so success prints nothing at
        // all.
        QTest::newRow("clear") << QStringList{"log", "--clear", "--yes"} << QList<QByteArray>{"AT%Z", "AT\\H0"}
                               << QByteArray();
    }
    void log()
    {
        QFETCH(QStringList, args);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QByteArray, out);
        emulator::Config config;
        // The NULs are built with a count because a plain string literal would be cut at the first
        // one when converted to QByteArray.
        config.log = "\xB6\xC5 " + QByteArray(150, 'z') + "\r\nx" + QByteArray(2, '\0') + "y\r\n";
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));

        const test::ChildRun run = ravonelctl(adapter, args);
        QVERIFY2(run.errText().isEmpty(), qPrintable(run.errText()));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
        QCOMPARE(commandsAfterProbe(adapter), sent);
    }

    void clearGoesWithChargesAndLogOnly()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY(adapter.start());
        // Exit code 2 sets a rejected command line apart from the 1 of a failed command.
        const test::ChildRun run = ravonelctl(adapter, {QStringLiteral("read"), QStringLiteral("--clear")});
        QCOMPARE(run.exitCode, 2);
        // The unfiltered list is used on purpose: not even the ATI3 handshake may have been sent.
        QVERIFY(adapter.commandLines().isEmpty());
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlDisplay)
#include "tst_ravonelctl_display.moc"

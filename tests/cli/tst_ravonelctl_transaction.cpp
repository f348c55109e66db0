// apply as a transaction against the emulated adapter: --verify reads each
// register back, --atomic writes back what it wrote after a failure, and
// --json gives one document on every path of apply, store and reset.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "valid_listing.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

// Lets QTest carry a Config in a data column and QFETCH take it out again. The macro has to stand
// outside any namespace and ahead of the first use of the type.
Q_DECLARE_METATYPE(ravonel::emulator::Config)

namespace {
// $A1 1, $D3 0, $A3 0 on the adapter; the file changes all three.
emulator::Config startingAdapter()
{
    emulator::Config config;
    config.registerValues = {{"$A1", "1"}, {"$D3", "0"}, {"$A3", "0"}};
    return config;
}
const QByteArray threeChanges("$A1=2\n$D3=1\n$A3=1\n");

// The outcome of a run together with its state directory, so that a test can look for the backup
// the run left there.
struct Run {
    test::ChildRun child;
    QString state; // XDG_STATE_HOME of the run
};

// Runs the program on the emulated adapter with input on its standard input, which the argument
// "-" makes apply read. The state directory lies inside dir, so backups stay out of the user's
// own, and dir must outlive any look at them.
Run ravonelctl(const emulator::EmulatedAdapter& adapter, const QStringList& args, const QByteArray& input,
               const QTemporaryDir& dir)
{
    const QString state = dir.filePath(QStringLiteral("state"));
    return {test::runRavonelctl(test::onDevice(adapter.slavePath(), args),
                                {.workDir = dir.path(),
                                 .input = input,
                                 .environment = {QStringLiteral("XDG_STATE_HOME=") + state}}),
            state};
}

// A register without a value gives "?", which equals none of the expected values, so the
// comparison fails with a readable difference.
QByteArray held(const emulator::EmulatedAdapter& adapter, const char* key)
{
    return adapter.registerValue(QByteArrayView(key)).value_or("?");
}
} // namespace

// Each data row gets an adapter and a directory of its own, so no register value or backup carries
// over from one row to the next. The rows hold the adapter's faults as a Config, and the test
// functions hold the checks common to their rows.
class TestRavonelctlTransaction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A good adapter passes the read-back of every register a full listing
    // holds; one that answers OK but keeps its value is caught at that register.
    void verify_data()
    {
        QTest::addColumn<emulator::Config>("config");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        // An empty message means that standard error must be empty as well.
        QTest::addColumn<QString>("message");

        QTest::newRow("good adapter, every register of a listing")
            << emulator::Config() << QStringList{"apply", "--verify", "-"}
            << test::validListing(QStringLiteral("ROM Version V1.60"), 1.6f).join(u'\n').toLatin1() + '\n' << 0
            << QString();
        emulator::Config keeps = startingAdapter();
        // The write of $D3 is answered OK but the register stays at 0, so only reading it back can
        // show the difference.
        keeps.keepOn.insert("AT$D3=1");
        QTest::newRow("keeps another value")
            << keeps << QStringList{"apply", "--verify", "-"} << threeChanges << 1
            << "standard input line 2: $D3 (";
        QTest::newRow("keeps another value, --changed")
            << keeps << QStringList{"apply", "--changed", "--verify", "-"} << threeChanges << 1
            << "was written as 1, but the adapter holds 0";
        // The same adapter and file without --verify end with 0, which shows that the failures
        // above come from the read-back and not from the write.
        QTest::newRow("keeps another value, not verified: trusted")
            << keeps << QStringList{"apply", "-"} << threeChanges << 0 << QString();
    }
    void verify()
    {
        QFETCH(emulator::Config, config);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run = ravonelctl(adapter, args, input, dir).child;
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
        // Rows that expect success end here. The checks after this point are about $D3 and fit
        // only the rows where its read-back differs.
        if (message.isEmpty()) {
            QVERIFY2(run.errText().isEmpty(), qPrintable(run.errText()));
            return;
        }
        QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
        // Where the desktop shows it, what was written, what the adapter holds.
        QVERIFY2(run.errText().contains(QStringLiteral("$D3 (TEL1/TEL2 Common Settings / Preferred incoming port)")), qPrintable(run.errText()));
        QVERIFY2(run.errText().contains(QStringLiteral("written as 1, but the adapter holds 0")),
                 qPrintable(run.errText()));
        // It stops there: $A3 after it is not sent.
        QCOMPARE(held(adapter, "$A3"), QByteArray("0"));
    }

    // A failure half-way: every register written before it goes back to its
    // value from before, newest first, and those values are kept as a backup.
    void atomicUndoes_data()
    {
        QTest::addColumn<emulator::Config>("config");
        QTest::addColumn<QStringList>("args");
        emulator::Config refuses = startingAdapter();
        // The third write is answered with an error when $A1 is already 2 and $D3 is already 1, so
        // there are two registers to put back.
        refuses.errorOn.insert("AT$A3=1");
        QTest::newRow("third write refused") << refuses << QStringList{"apply", "--atomic", "-"};
        emulator::Config keeps = startingAdapter();
        // Here the third write is answered OK and $A3 stays 0, so the failure shows only in the
        // read-back that --verify adds.
        keeps.keepOn.insert("AT$A3=1");
        QTest::newRow("third read back differs") << keeps << QStringList{"apply", "--atomic", "--verify", "-"};
    }
    void atomicUndoes()
    {
        QFETCH(emulator::Config, config);
        QFETCH(QStringList, args);
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        // The whole Run is kept, not just the child, because the backup is looked up under its
        // state directory below.
        const Run run = ravonelctl(adapter, args, threeChanges, dir);
        QVERIFY2(run.child.exitCode == 1, qPrintable(run.child.errText()));
        // The adapter ends as it began.
        QCOMPARE(held(adapter, "$A1"), QByteArray("1"));
        QCOMPARE(held(adapter, "$D3"), QByteArray("0"));
        QCOMPARE(held(adapter, "$A3"), QByteArray("0"));
        // Collects only writes of the starting values. The file's own writes are AT$A1=2, AT$D3=1
        // and AT$A3=1, so none of them can be mistaken for an undo.
        QByteArrayList undo;
        for (const QByteArray& line : adapter.commandLines())
            if (line == "AT$D3=0" || line == "AT$A1=1" || line == "AT$A3=0")
                undo << line;
        // Only the last two are compared, which leaves room for an AT$A3=0 ahead of them: in the
        // read-back row the write of $A3 was answered OK, so it may be written back too.
        QVERIFY2(undo.mid(undo.size() - 2) == (QByteArrayList{"AT$D3=0", "AT$A1=1"}), undo.join(' ').constData());
        QVERIFY2(run.child.errText().contains(QStringLiteral("undone: ")), qPrintable(run.child.errText()));
        QVERIFY2(run.child.errText().contains(QStringLiteral("the adapter is as it was")), qPrintable(run.child.errText()));
        // Exactly one file: the undo must leave a single backup and not one for each register.
        const QStringList backups = QDir(run.state + QStringLiteral("/ravonel/backups")).entryList(QDir::Files);
        QCOMPARE(backups.size(), 1);
    }

    // When the undo itself fails, the registers left changed and the backup are named.
    void atomicUndoThatFails()
    {
        emulator::Config config = startingAdapter();
        // The first error stops apply at its third write and starts the undo. $D3 then goes back
        // to 0, but the write of 1 to $A1 is refused, so one register is undone and one is not.
        config.errorOn = {"AT$A3=1", "AT$A1=1"};
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const Run run = ravonelctl(adapter, {"apply", "--atomic", "--json", "-"}, threeChanges, dir);
        QCOMPARE(run.child.exitCode, 1);
        QVERIFY2(run.child.errText().contains(QStringLiteral("$A1 could not be written back")),
                 qPrintable(run.child.errText()));
        QVERIFY2(run.child.errText().contains(QStringLiteral("the values from before are in the backup")),
                 qPrintable(run.child.errText()));
        QCOMPARE(held(adapter, "$D3"), QByteArray("0"));
        const QJsonObject document = QJsonDocument::fromJson(run.child.out).object();
        QCOMPARE(document.value("notUndone").toArray().size(), 1);
        // For an empty array at(0) gives an undefined value, so a missing entry fails the
        // comparison and does not crash the test.
        QCOMPARE(document.value("undone").toArray().at(0).toObject().value("register"), QJsonValue("$D3"));
        // The path in the document must lie under this run's state directory, which shows that
        // XDG_STATE_HOME was followed.
        QVERIFY(document.value("backup").toString().startsWith(run.state));
    }

    // One document on standard output whatever the exit code, the error in
    // it, the human lines on standard error.
    void jsonOnEveryPath_data()
    {
        QTest::addColumn<emulator::Config>("config");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("key"); // and its value
        QTest::addColumn<QJsonValue>("value");

        const emulator::Config good = startingAdapter();
        emulator::Config refuses = startingAdapter();
        // One refused command for each subcommand, so a single Config serves all the rows with
        // exit code 1: AT$D3=1 stops apply, AT$S stops store and AT&F stops reset.
        refuses.errorOn = {"AT$D3=1", "AT$S", "AT&F"};
        QTest::newRow("apply 0") << good << QStringList{"apply", "--json", "-"} << threeChanges << 0 << "failed"
                                 << QJsonValue(QJsonValue::Null);
        QTest::newRow("apply 1") << refuses << QStringList{"apply", "--json", "-"} << threeChanges << 1 << "failed"
                                 << QJsonValue(QJsonObject{{"register", "$D3"},
                                                           {"line", 2},
                                                           {"value", 1},
                                                           {"place", "TEL1/TEL2 Common Settings / Preferred incoming port"},
                                                           {"command", "AT$D3=1"},
                                                           {"reason", "the adapter answered ERROR"}});
        // The file names a register that apply does not accept. For exit code 2 the rows check
        // that the document still names its command.
        QTest::newRow("apply 2: bad file") << good << QStringList{"apply", "--json", "-"} << QByteArray("$X9=1\n")
                                           << 2 << "command" << QJsonValue("apply");
        QTest::newRow("apply 2: bad command line")
            << good << QStringList{"apply", "--json", "-", "extra"} << QByteArray() << 2 << "command"
            << QJsonValue("apply");
        QTest::newRow("store 0") << good << QStringList{"store", "--json"} << QByteArray() << 0 << "stored"
                                 << QJsonValue(true);
        QTest::newRow("store 1") << refuses << QStringList{"store", "--json"} << QByteArray() << 1 << "stored"
                                 << QJsonValue(false);
        QTest::newRow("store 2") << good << QStringList{"store", "--json", "extra"} << QByteArray() << 2 << "command"
                                 << QJsonValue("store");
        QTest::newRow("reset 0") << good << QStringList{"reset", "--yes", "--json"} << QByteArray() << 0 << "reset"
                                 << QJsonValue(true);
        QTest::newRow("reset 1") << refuses << QStringList{"reset", "--yes", "--json"} << QByteArray() << 1
                                 << "reset" << QJsonValue(false);
        // Without --yes and with nothing on standard input there is no confirmation, and this
        // counts as a usage error with exit code 2, not as a failure of the adapter.
        QTest::newRow("reset 2: not confirmed") << good << QStringList{"reset", "--json"} << QByteArray() << 2
                                                << "command" << QJsonValue("reset");
    }
    void jsonOnEveryPath()
    {
        QFETCH(emulator::Config, config);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const test::ChildRun run = ravonelctl(adapter, args, input, dir).child;
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        // The parser also rejects empty output and anything that follows the first document, so
        // this check proves that no human line got onto standard output.
        QVERIFY2(error.error == QJsonParseError::NoError, run.out.constData());
        const QJsonObject object = document.object();
        QCOMPARE(object.value("format"), QJsonValue(1));
        // The code inside the document has to match the one the process really ended with, which
        // was checked above.
        QCOMPARE(object.value("exitCode"), QJsonValue(exitCode));
        // A missing key gives an undefined value, which is not equal to Null. The row that expects
        // Null for "failed" therefore requires the key to be present.
        QCOMPARE(object.value(key), value);
        // The error is the first line said on standard error, which is where people read it.
        if (exitCode == 0) {
            QCOMPARE(object.value("error"), QJsonValue(QJsonValue::Null));
        } else {
            // The type is checked first because toString() gives an empty string for anything
            // else, and contains() finds an empty string in any text.
            QVERIFY(object.value("error").isString());
            QVERIFY2(run.errText().contains(object.value("error").toString()), qPrintable(run.errText()));
        }
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlTransaction)
#include "tst_ravonelctl_transaction.moc"

// What "ravonelctl update" checks before anything is sent and what it does
// once the adapter has reported success: the test run, the file's identity
// and kind, the settings kept across the update, the history and --json.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
// The ROM text before the update is the emulator's default, seen below as V1.60. Tests that need
// another starting point change the returned copy before they construct the adapter.
emulator::Config downloadConfig()
{
    emulator::Config config;
    config.downloadGapMs = 300;
    config.newRomText = "ROM Version V1.61";
    return config;
}

// What the adapter heard besides queries and the identification.
QList<QByteArray> changingLines(const emulator::EmulatedAdapter& adapter)
{
    // The order heard is kept, so callers can compare sequences: AT&H1? is dropped while AT&H1=0
    // stays. The download command AT&#Q6 stays too and serves as the mark from which a caller cuts
    // the list.
    QList<QByteArray> lines;
    for (const QByteArray& line : adapter.commandLines())
        if (!line.endsWith('?') && line != "ATI3" && line != "ATI4" && line != "AT" && !line.startsWith("AT$N0"))
            lines << line;
    return lines;
}

// Qt reports an error for anything after the document, so a stray line on standard output gives an
// empty object. The field checks of the callers then fail, as they do for output that is no JSON
// object.
QJsonObject jsonOf(const QByteArray& out)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}
} // namespace

// The tests run ravonelctl against emulated adapters and compare its output, exit code and files
// with what the emulator heard. Most of what is checked happens around the transfer, so the state
// folder matters here: backups and the history go below the test's own temporary folder through
// state(). Runs within one test that pass state() share that history; a run that should leave
// nothing behind is judged by the missing file.
class TestRavonelctlUpdateChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Called before each test function and data row. The old folder goes with its contents,
    // including the state folder, so a history starts empty for each row.
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void filesBeforeAnythingIsSent_data();
    void filesBeforeAnythingIsSent();
    void digest_data();
    void digest();
    void settingsKeptAcrossTheUpdate_data();
    void settingsKeptAcrossTheUpdate();
    void historyOfTwoUpdatesAtOnceAndAReset();
    void unfinishedUpdateIsFinished();

private:
    // The file is closed on return, so its bytes are on hand for the child that is given the path.
    // Using a name again within a test replaces the contents.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Points the child's state folder into the temporary folder. Without it the program would
    // write its history and backups to the state folder of whoever runs the tests.
    QStringList state() const { return {QStringLiteral("XDG_STATE_HOME=") + dir->filePath(QStringLiteral("state"))}; }
    std::unique_ptr<QTemporaryDir> dir;
};

// Four kinds of file in two modes make eight rows. A refused file has the same exit code and
// reason in both modes, so a dry run tells beforehand what the update would say about the file.
void TestRavonelctlUpdateChecks::filesBeforeAnythingIsSent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dryRun");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");
    for (const bool dryRun : {true, false}) {
        // Becomes part of the row's name, such as "dry run: text", which keeps the two rows of
        // each kind apart.
        const char* mode = dryRun ? "dry run: " : "update: ";
        QTest::newRow(QByteArray(mode).append("image")) << "image" << dryRun << 0 << "";
        QTest::newRow(QByteArray(mode).append("settings file")) << "settings" << dryRun << 2 << "settings file";
        QTest::newRow(QByteArray(mode).append("text")) << "text" << dryRun << 2 << "plain text";
        QTest::newRow(QByteArray(mode).append("empty")) << "empty" << dryRun << 2 << "is empty";
    }
}

// A table of files, as a test run and as the update: the exit code and
// what reached the adapter. A test run sends nothing but queries.
void TestRavonelctlUpdateChecks::filesBeforeAnythingIsSent()
{
    QFETCH(QString, kind);
    QFETCH(bool, dryRun);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    QByteArray bytes = test::sampleImage(1100);
    if (kind == QLatin1String("settings")) {
        // The settings file is real output of the read command, so the check is tried on what
        // users have on disk and not on an imitation.
        const test::ChildRun read =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("read")}), {.workDir = dir->path()});
        QCOMPARE(read.exitCode, 0);
        bytes = read.out;
    } else if (kind == QLatin1String("text")) {
        // Line ends, a tab and letters outside ASCII are in there on purpose: a file with these
        // still has to be recognised as text.
        bytes = "Release notes\r\nFirmware 1.61 for the adapter.\r\n\tFixes: caller number ÄÖ.\r\n";
    } else if (kind == QLatin1String("empty")) {
        bytes.clear();
    }
    const QString path = writeFile(QStringLiteral("X.BIN"), bytes);
    // Taken after the settings row has run read, which sends commands of its own. Comparing with
    // this count instead of zero leaves them out.
    const int before = adapter.commandsHandled();
    QStringList args{QStringLiteral("--yes"), QStringLiteral("update"), path};
    if (dryRun)
        args << QStringLiteral("--dry-run");
    const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), args),
                                                   {.workDir = dir->path(), .environment = state()});
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
    // A refusal names the file and the reason, and the count of commands stands still, so not even
    // a query went out.
    if (exitCode == 2) {
        QVERIFY2(run.errText().contains(path) && run.errText().contains(reason), qPrintable(run.errText()));
        QCOMPARE(adapter.commandsHandled(), before);
        QVERIFY(adapter.lastImage().isEmpty());
        return;
    }
    if (dryRun) {
        // Just the first two lines are compared exactly; the later ones are looked up by content.
        // 1100 bytes in blocks of 512 make two full ones and 76 bytes, hence blocks=3.
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        QCOMPARE(run.outLines().mid(0, 2), (QStringList{"file=" + path + " bytes=1100 sha256=" + digest + " blocks=3",
                                                        "romNow=ROM Version V1.60"}));
        // The folder follows XDG_STATE_HOME from state(), with ravonel/backups below it.
        QVERIFY2(run.outText().contains(QStringLiteral("backupFolder=") + dir->filePath("state/ravonel/backups")),
                 qPrintable(run.outText()));
        QVERIFY2(run.outText().contains(QStringLiteral("sleepLock=unavailable")), qPrintable(run.outText()));
        // Queries are allowed in a dry run, as romNow has to come from the adapter. Anything that
        // changes it, AT&#Q6 included, would be in this list.
        QVERIFY(changingLines(adapter).isEmpty());
        QVERIFY(adapter.lastImage().isEmpty());
        // A dry run is no update and must not show up as one in the history.
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("state/ravonel/history.jsonl"))));
    } else {
        // The same file that passed the dry run arrives unchanged when the update is run for real.
        QCOMPARE(adapter.lastImage(), bytes);
    }
}

// The first row shows that the case of the digits does not matter. The second is well formed but
// belongs to another file, and the message has to name the file's real digest. The third has 4
// digits instead of 64 and is refused for its form.
void TestRavonelctlUpdateChecks::digest_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    // Computed from a separate call of sampleImage(700), which must give the same bytes as the
    // call in the test that writes the file.
    const QByteArray digest = QCryptographicHash::hash(test::sampleImage(700), QCryptographicHash::Sha256).toHex();
    QTest::newRow("the same, upper case") << QString::fromLatin1(digest.toUpper()) << 0 << "";
    QTest::newRow("another") << QString(64, u'0') << 2 << QString::fromLatin1(digest);
    QTest::newRow("not a digest") << "0f3a" << 2 << "64 hexadecimal digits";
}

// --sha256: the file goes only when its digest is the one given; otherwise
// both are named and nothing is sent.
void TestRavonelctlUpdateChecks::digest()
{
    QFETCH(QString, given);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    emulator::EmulatedAdapter adapter(downloadConfig());
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const QString path = writeFile(QStringLiteral("F.BIN"), test::sampleImage(700));
    const test::ChildRun run = test::runRavonelctl(
        test::onDevice(adapter.slavePath(), {QStringLiteral("update"), QStringLiteral("--yes"), QStringLiteral("--json"),
                                             QStringLiteral("--sha256"), given, path}),
        {.workDir = dir->path(), .environment = state()});
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
    // With --json the document is printed for refusals as well, so format, exit code and size are
    // checked before the rows part ways.
    const QJsonObject document = jsonOf(run.out);
    QCOMPARE(document.value(QStringLiteral("format")).toInt(), 1);
    QCOMPARE(document.value(QStringLiteral("exitCode")).toInt(), exitCode);
    // The size is there even when the digest given is malformed, so the file is described in that
    // case too.
    QCOMPARE(document.value(QStringLiteral("size")).toInt(), 700);
    if (exitCode == 0) {
        QCOMPARE(adapter.lastImage(), test::sampleImage(700));
        QCOMPARE(document.value(QStringLiteral("outcome")).toString(), QStringLiteral("succeeded"));
        QCOMPARE(document.value(QStringLiteral("romAfter")).toString(), QStringLiteral("ROM Version V1.61"));
        return;
    }
    // The reason has to reach both readers: a person through standard error and a script through
    // the error field.
    QVERIFY2(run.errText().contains(said), qPrintable(run.errText()));
    QVERIFY2(document.value(QStringLiteral("error")).toString().contains(said), run.out.constData());
    // A well-formed digest is repeated next to the file's own so that the two can be compared.
    // "0f3a" has 4 characters and skips this.
    if (given.size() == 64)
        QVERIFY(run.errText().contains(given));
    // The digest is judged before the adapter is spoken to, so no query was sent either.
    QCOMPARE(adapter.commandsHandled(), 0);
}

// Both rows go through the same update; the flag decides whether the changed registers are
// expected back or left at their factory values.
void TestRavonelctlUpdateChecks::settingsKeptAcrossTheUpdate_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept") << true;
    QTest::newRow("--no-keep-settings") << false;
}

// An adapter that comes back from 1.50 to 1.60 at its factory values: each
// register goes back to its value from before, in catalogue order, and is
// stored; the new ROM's registers are named. --no-keep-settings leaves it.
void TestRavonelctlUpdateChecks::settingsKeptAcrossTheUpdate()
{
    QFETCH(bool, keep);
    // The new ROM puts the registers back to factory values, and three of them are given other
    // values first. Those three are what the update has to restore; a register already at its
    // factory value needs no write.
    emulator::Config config = downloadConfig();
    config.romText = "ROM Version V1.50";
    config.newRomText = "ROM Version V1.60";
    config.downloadRestoresFactory = true;
    config.registerValues["$A1"] = "2";
    config.registerValues["&H1"] = "0";
    // One register that read prints as two lines: 123 as &Z105.address and 45 as &Z105.subaddress.
    config.registerValues["&Z105"] = "123/45";
    emulator::EmulatedAdapter adapter(config);
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    // Used before and after the update, so both lists come from the same command and can be
    // compared line by line.
    const auto readAdapter = [&] {
        return test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("read")}),
                                   {.workDir = dir->path()})
            .outLines();
    };
    const QStringList before = readAdapter();
    QStringList args{QStringLiteral("update"), QStringLiteral("--yes"),
                     writeFile(QStringLiteral("F.BIN"), test::sampleImage(900))};
    if (!keep)
        args << QStringLiteral("--no-keep-settings");
    // The first read has already been heard. Cutting the list here limits the later search to what
    // came after it.
    const qsizetype heardBefore = adapter.commandLines().size();
    const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), args),
                                                   {.workDir = dir->path(), .environment = state()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QVERIFY2(run.outLines().contains(QStringLiteral("romBefore=ROM Version V1.50"))
                 && run.outLines().contains(QStringLiteral("romAfter=ROM Version V1.60")),
             qPrintable(run.outText()));
    const QStringList after = readAdapter();
    const QStringList changed{"$A1=2", "&H1=0", "&Z105.address=123", "&Z105.subaddress=45"};
    // One check serves both rows: with keep set each line has to be there, without it each has to
    // be gone.
    for (const QString& line : changed)
        QCOMPARE(after.contains(line), keep);
    if (!keep) {
        // AT$S is the command that stores the registers. With --no-keep-settings nothing is
        // written back, so nothing may be stored either.
        QVERIFY(!adapter.commandLines().mid(heardBefore).contains("AT$S"));
        return;
    }
    // Everything 1.50 had is as before; only the identification and the
    // registers 1.60 added are new, and those are named.
    for (const QString& line : before)
        if (!line.startsWith(QLatin1String("rom")))
            QVERIFY2(after.contains(line), qPrintable(line));
    // Ends at the equals sign because the value of the new register is not what is tested, only
    // that it is named.
    QVERIFY2(run.outText().contains(QStringLiteral("new $E3=")), qPrintable(run.outText()));
    // The outcome is reported per register, so &Z105 appears once with 123/45 and not as the two
    // lines that read makes of it.
    QVERIFY2(run.outLines().contains(QStringLiteral("kept $A1=2 ok"))
                 && run.outLines().contains(QStringLiteral("kept &Z105=123/45 ok")),
             qPrintable(run.outText()));
    // Three is the number of registers set in the configuration above. More would mean that
    // registers already at their old value were written as well.
    QVERIFY2(run.outLines().last().startsWith(QStringLiteral("settings kept: 3 written back and stored")),
             qPrintable(run.outText()));
    // In the catalogue's (read) order, then stored.
    const QList<QByteArray> heard = changingLines(adapter);
    // Sorting by name would put $A1 first, since '$' comes before '&'; expecting it last shows
    // that the catalogue's order is used. The single AT$S comes after the writes, as storing
    // earlier would leave later values out.
    QCOMPARE(heard.mid(heard.indexOf("AT&#Q6") + 1),
             (QList<QByteArray>{"AT&H1=0", "AT&Z105=123/45", "AT$A1=2", "AT$S"}));
}

// Two updates at once on two ports and a reset: each one line of its own in
// the history, none lost or mixed; "history" lists them, --json as one
// document.
void TestRavonelctlUpdateChecks::historyOfTwoUpdatesAtOnceAndAReset()
{
    emulator::EmulatedAdapter first(downloadConfig());
    emulator::EmulatedAdapter second(downloadConfig());
    QVERIFY2(first.start() && second.start(), qPrintable(first.errorString() + second.errorString()));
    const QString path = writeFile(QStringLiteral("F.BIN"), test::sampleImage(600));
    // Filled by the callback while the first child is running, and declared outside it so that the
    // result can be checked afterwards.
    test::ChildRun secondRun;
    // The ports are mapped by hand so that the two runs carry different COM numbers, which is how
    // the history lines are told apart below. The second update starts inside the callback and
    // thus overlaps the first.
    const test::ChildRun firstRun = test::runRavonelctl(
        {QStringLiteral("--com"), QStringLiteral("1=") + first.slavePath(), QStringLiteral("--port"), QStringLiteral("1"),
         QStringLiteral("-y"), QStringLiteral("update"), QStringLiteral("--no-backup"), path},
        {.workDir = dir->path(), .environment = state(), .whileRunning = [&](QProcess&) {
             secondRun = test::runRavonelctl(
                 {QStringLiteral("--com"), QStringLiteral("2=") + second.slavePath(), QStringLiteral("--port"),
                  QStringLiteral("2"), QStringLiteral("-y"), QStringLiteral("update"), path},
                 {.workDir = dir->path(), .environment = state()});
         }});
    QVERIFY2(firstRun.exitCode == 0, qPrintable(firstRun.errText()));
    QVERIFY2(secondRun.exitCode == 0, qPrintable(secondRun.errText()));
    // Started after both updates have ended, so its entry has to be the last one.
    const test::ChildRun reset = test::runRavonelctl(
        test::onDevice(first.slavePath(), {QStringLiteral("reset"), QStringLiteral("--yes")}),
        {.workDir = dir->path(), .environment = state()});
    QVERIFY2(reset.exitCode == 0, qPrintable(reset.errText()));

    QFile file(dir->filePath(QStringLiteral("state/ravonel/history.jsonl")));
    // The history must not be readable by the group or by others; the mask drops the owner's bits
    // before the comparison.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Needs no adapter: the history is read from the state folder, so no device is passed.
    const test::ChildRun text = test::runRavonelctl({QStringLiteral("history")}, {.environment = state()});
    QCOMPARE(text.exitCode, 0);
    const QStringList lines = text.outLines();
    QCOMPARE(lines.size(), 3);
    // Which update ends first is open, so the lines are found by port, path and outcome instead of
    // by position. Exactly one match each rules out a lost, doubled or mixed line.
    QCOMPARE(lines.filter(QStringLiteral(" update COM1 ") + first.slavePath() + QStringLiteral(" succeeded")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral(" update COM2 ") + second.slavePath() + QStringLiteral(" succeeded")).size(), 1);
    QVERIFY2(lines.last().contains(QStringLiteral(" reset COM1 ") + first.slavePath() + QStringLiteral(" done")),
             qPrintable(lines.last()));

    const test::ChildRun json = test::runRavonelctl({QStringLiteral("history"), QStringLiteral("--json")},
                                                    {.environment = state()});
    const QJsonObject document = jsonOf(json.out);
    QCOMPARE(document.value(QStringLiteral("format")).toInt(), 1);
    const QJsonArray entries = document.value(QStringLiteral("entries")).toArray();
    QCOMPARE(entries.size(), 3);
    // The first two entries may be in either order. Both adapters have the same configuration and
    // got the same 600-byte file, so the same values hold for both.
    for (int i = 0; i < 2; ++i) {
        const QJsonObject update = entries.at(i).toObject();
        QCOMPARE(update.value(QStringLiteral("what")).toString(), QStringLiteral("update"));
        QCOMPARE(update.value(QStringLiteral("program")).toString(), QStringLiteral("ravonelctl"));
        QCOMPARE(update.value(QStringLiteral("size")).toInt(), 600);
        QCOMPARE(update.value(QStringLiteral("sha256")).toString().size(), 64);
        QCOMPARE(update.value(QStringLiteral("romBefore")).toString(), QStringLiteral("ROM Version V1.60"));
        QCOMPARE(update.value(QStringLiteral("romAfter")).toString(), QStringLiteral("ROM Version V1.61"));
        QVERIFY(!update.value(QStringLiteral("time")).toString().isEmpty());
    }
    QCOMPARE(entries.at(2).toObject().value(QStringLiteral("what")).toString(), QStringLiteral("reset"));
    // The reset entry names the backup that was written, so a user can find the old settings from
    // the history.
    QVERIFY(entries.at(2).toObject().value(QStringLiteral("backup")).toString().endsWith(QLatin1String(".txt")));
}

// An adapter left with an unfinished update: there is nothing to back up or
// keep, which is said without a warning; the ROM comes back.
void TestRavonelctlUpdateChecks::unfinishedUpdateIsFinished()
{
    emulator::Config config = downloadConfig();
    // The adapter starts out in the state that an interrupted transfer leaves, and the flag is
    // read again after the run to see that the new image cleared it.
    config.firmwareIncomplete = true;
    emulator::EmulatedAdapter adapter(config);
    QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
    const test::ChildRun run = test::runRavonelctl(
        test::onDevice(adapter.slavePath(), {QStringLiteral("update"), QStringLiteral("--yes"),
                                             writeFile(QStringLiteral("F.BIN"), test::sampleImage(600))}),
        {.workDir = dir->path(), .environment = state()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QVERIFY(!adapter.firmwareIncomplete());
    // V0.00 is what the adapter reports as its ROM in this state. The lack of settings is stated
    // on standard output, since it is expected here and no reason to stop or warn.
    QVERIFY2(run.outLines().contains(QStringLiteral("romBefore=ROM Version V0.00"))
                 && run.outLines().contains(QStringLiteral("romAfter=ROM Version V1.61"))
                 && run.outText().contains(QStringLiteral("had no settings to read")),
             qPrintable(run.outText()));
    QCOMPARE(run.errText().count(QStringLiteral("warning")), 1); // the sleep lock's alone
}

// As the class is defined in this source file, its moc output has to be included after the
// definition.
RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlUpdateChecks)
#include "tst_ravonelctl_update_checks.moc"

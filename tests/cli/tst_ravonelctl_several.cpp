// One command on several adapters at once, against four emulated adapters:
// each adapter's lines prefixed with its device, one failing adapter never
// stops the others, one JSON document with an entry per adapter, read into
// one file per adapter, the question asked once naming every port.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include "test_registry.h"

using namespace ravonel;

namespace {
// The port lists in portLists and the sentence "1 of 4 adapters" spell this number out, so they
// have to change with it.
constexpr int adapterCount = 4;

struct Adapters {
    // Held through pointers, so a growing vector moves the pointers and leaves the running
    // adapters where they are.
    std::vector<std::unique_ptr<emulator::EmulatedAdapter>> all;

    // Adapter failing (if any) refuses every write of $A1.
    bool start(int failing = -1)
    {
        // The default of -1 matches no index, so no adapter refuses anything. The refusal is tied
        // to the command AT$A1=2, which is why the tests below write just that value. A failed
        // start ends the loop, and the caller's QVERIFY has to stop the test.
        for (int i = 0; i < adapterCount; ++i) {
            emulator::Config config;
            config.registerValues = {{"$A1", "1"}, {"$D3", "0"}};
            if (i == failing)
                config.errorOn.insert("AT$A1=2");
            all.push_back(std::make_unique<emulator::EmulatedAdapter>(config));
            if (!all.back()->start())
                return false;
        }
        return true;
    }
    // --device A --device B ...
    QStringList devices() const
    {
        QStringList args;
        for (const auto& adapter : all)
            args << QStringLiteral("--device") << adapter->slavePath();
        return args;
    }
    // "?" stands for a register the adapter does not hold. It equals none of the expected values,
    // so a missing register fails the comparison.
    QByteArray held(int i, const char* key) const { return all[size_t(i)]->registerValue(key).value_or("?"); }
};

// The caller owns the folder, so it outlives the run and the files written there can be examined.
// The state folder lies inside it too, which keeps the user's own state out of the test.
test::ChildRun ravonelctl(const QStringList& args, const QTemporaryDir& dir, const QByteArray& input = {})
{
    return test::runRavonelctl(args, {.workDir = dir.path(),
                                      .input = input,
                                      .environment = {QStringLiteral("XDG_STATE_HOME=") + dir.filePath("state")}});
}
} // namespace

class TestRavonelctlSeveral : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The third adapter refuses a write: the other three are written all
    // the same, each line names its device, and the exit code is 1.
    void oneFailingNeverStopsTheOthers()
    {
        // The index 2 is the third of four: with adapters before and after the failing one, the
        // test would notice if the command stopped at the first failure.
        Adapters adapters;
        QVERIFY(adapters.start(2));
        QTemporaryDir dir;
        const test::ChildRun run = ravonelctl(adapters.devices() + QStringList{"apply", "--changed", "-"}, dir,
                                              "$A1=2\n$D3=1\n");
        QCOMPARE(run.exitCode, 1);
        // Adapter 2 keeps its old value 1 and must not have an "ok" line; the others hold 2 and
        // have one. The lines are searched for rather than compared in order, since the adapters
        // are worked on at once.
        for (int i = 0; i < adapterCount; ++i) {
            const QString device = adapters.all[size_t(i)]->slavePath();
            QCOMPARE(adapters.held(i, "$A1"), QByteArray(i == 2 ? "1" : "2"));
            QCOMPARE(run.outLines().contains(device + QStringLiteral(": $A1=2 ok")), i != 2);
        }
        // Standard input can be read just once but serves four adapters. The message therefore
        // names the device as well as the input line, and the closing summary names the device
        // again.
        const QString failing = adapters.all[2]->slavePath();
        QVERIFY2(run.errText().contains(QStringLiteral("ravonelctl: %1: standard input line 1: writing $A1 failed")
                                            .arg(failing)),
                 qPrintable(run.errText()));
        QVERIFY2(run.errText().contains(QStringLiteral("1 of 4 adapters did not succeed: ") + failing),
                 qPrintable(run.errText()));
    }

    // --json: one document, one entry per adapter with its own document.
    void oneDocumentWithAnEntryPerAdapter()
    {
        Adapters adapters;
        QVERIFY(adapters.start(1));
        QTemporaryDir dir;
        const test::ChildRun run = ravonelctl(adapters.devices() + QStringList{"apply", "--json", "-"}, dir, "$A1=2\n");
        QCOMPARE(run.exitCode, 1);
        const QJsonObject document = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(document.value("format"), QJsonValue(1));
        QCOMPARE(document.value("exitCode"), QJsonValue(1));
        const QJsonArray entries = document.value("adapters").toArray();
        QCOMPARE(entries.size(), adapterCount);
        for (int i = 0; i < adapterCount; ++i) {
            const QJsonObject entry = entries.at(i).toObject();
            const QString device = entry.value("device").toString();
            // The entry is matched to its adapter by device path, not by position, so the test
            // does not depend on the order of the entries.
            const auto adapter = std::find_if(adapters.all.cbegin(), adapters.all.cend(),
                                              [&device](const auto& a) { return a->slavePath() == device; });
            QVERIFY2(adapter != adapters.all.cend(), qPrintable(device));
            const bool failing = adapter - adapters.all.cbegin() == 1;
            // The exit code of an entry is that adapter's own, while the one at the top of the
            // document is 1 as soon as one adapter fails. "written" is empty for the refused $A1
            // and has one element elsewhere.
            QCOMPARE(entry.value("exitCode"), QJsonValue(failing ? 1 : 0));
            QCOMPARE(entry.value("document").toObject().value("written").toArray().size(), failing ? 0 : 1);
        }
    }

    // read --output-dir: one private listing per adapter, named by its device.
    void readIntoOneFilePerAdapter()
    {
        Adapters adapters;
        QVERIFY(adapters.start());
        QTemporaryDir dir;
        // The folder does not exist yet; the command has to create it, and with private
        // permissions.
        const QString folder = dir.filePath(QStringLiteral("listings"));
        const test::ChildRun run = ravonelctl(adapters.devices() + QStringList{"read", "--output-dir", folder}, dir);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QVERIFY(run.out.isEmpty());
        // Qt's permission flags are hexadecimal digits, not octal modes: 0x0077 covers read, write
        // and execute for group and others. None of these may be set, since a listing holds
        // telephone numbers and other settings.
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
        for (const auto& adapter : adapters.all) {
            // mid(5) cuts off "/dev/" and the remaining slashes become underscores: /dev/pts/7 is
            // listed in pts_7.txt.
            const QString name = adapter->slavePath().mid(5).replace(u'/', u'_') + QStringLiteral(".txt");
            QFile file(QDir(folder).filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            QCOMPARE(file.permissions() & 0x0077, QFileDevice::Permissions());
            QVERIFY(file.readAll().contains("$A1=1\n"));
        }
        // Without the folder, several listings would mix on standard output.
        const test::ChildRun mixed = ravonelctl(adapters.devices() + QStringList{"read"}, dir);
        QCOMPARE(mixed.exitCode, 2);
    }

    // A listing that cannot be written leaves nothing behind (no temporary
    // file, a link's target untouched) and names path and reason; the other
    // adapters' listings are written.
    void listingThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("written");
        // A link or folder blocks one name, so 4 - 1 = 3 listings are still written. On the full
        // disk no listing can be completed, hence 0; its reason is the system's own text for a
        // file beyond the size limit.
        QTest::newRow("symbolic link at its name") << "link" << "it is a symbolic link" << adapterCount - 1;
        QTest::newRow("folder at its name") << "folder" << "it is not a regular file" << adapterCount - 1;
        QTest::newRow("full disk") << "full disk" << "File too large" << 0;
    }
    void listingThatCannotBeWritten()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, reason);
        QFETCH(int, written);
        Adapters adapters;
        QVERIFY(adapters.start());
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("listings"));
        QVERIFY(QDir().mkdir(folder));
        // Built by the same rule as the command's own file names, because the obstacle has to lie
        // exactly where the first adapter's listing would go.
        const QString first = QDir(folder).filePath(adapters.all[0]->slavePath().mid(5).replace(u'/', u'_') + ".txt");
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        QFile elsewhere(target);
        // The 5 bytes are "kept" and its line end. The file is closed before the run, so its
        // content is on disk when the link to it is met.
        QVERIFY(elsewhere.open(QIODevice::WriteOnly) && elsewhere.write("kept\n") == 5);
        elsewhere.close();
        if (obstacle == QLatin1String("link"))
            QVERIFY(QFile::link(target, first));
        if (obstacle == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(first));
        const QStringList args = adapters.devices() + QStringList{"read", "--output-dir", folder};
        const test::ChildOptions options{.workDir = dir.path(),
                                         .environment = {QStringLiteral("XDG_STATE_HOME=") + dir.filePath("state")}};
        const test::ChildRun run = obstacle == QLatin1String("full disk") ? test::runOnFullDisk(args, options)
                                                                          : test::runRavonelctl(args, options);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errText().contains(QStringLiteral("%1 could not be written: %2").arg(first, reason)),
                 qPrintable(run.errText()));
        // Links and folders are left out, so the obstacle itself is not counted. Hidden files are
        // included, because a temporary file left behind might have a name that starts with a dot
        // and would then raise the count.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
        QCOMPARE(files.size(), written);
        QVERIFY(!files.contains(QFileInfo(first).fileName()));
        // If the command had followed the link, the listing would now stand in this file. In the
        // other rows nothing points here and the content is unchanged anyway.
        QVERIFY(elsewhere.open(QIODevice::ReadOnly));
        QCOMPARE(elsewhere.readAll(), QByteArray("kept\n"));
    }

    // Standard output that takes nothing (a full disk): the lines are lost,
    // so the command says so and fails although every adapter was written.
    void lostOutputFails()
    {
        Adapters adapters;
        QVERIFY(adapters.start());
        QTemporaryDir dir;
        // The shell takes the program's path as $0 and the remaining arguments as "$@"; exec then
        // hands over the process, so the exit code checked below is the command's own.
        const QStringList args = QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >/dev/full"),
                                             QStringLiteral(RAVONELCTL_PATH)}
            + adapters.devices() + QStringList{"apply", "--changed", "-"};
        const test::ChildRun run = test::runChild(
            QStringLiteral("/bin/sh"), args,
            {.workDir = dir.path(),
             .input = "$A1=2\n",
             .environment = test::ravonelctlClock() + QStringList{QStringLiteral("XDG_STATE_HOME=") + dir.filePath("state")}});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errText().contains(QStringLiteral("ravonelctl: standard output could not be written")),
                 qPrintable(run.errText()));
        // Losing the report does not cut the work short: all four adapters hold the new value even
        // though the command ends with 1.
        for (int i = 0; i < adapterCount; ++i)
            QCOMPARE(adapters.held(i, "$A1"), QByteArray("2"));
    }

    // --port 1-3,4 through COM mappings; a bad list is a usage error.
    void portLists_data()
    {
        QTest::addColumn<QString>("ports");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("entries");
        // 1-3,4 expands to 1, 2, 3 and 4. The two bad lists are refused as a whole: 1-10 does not
        // fall back to the four ports that do exist.
        QTest::newRow("range and list") << "1-3,4" << 0 << 4;
        QTest::newRow("two") << "2,4" << 0 << 2;
        QTest::newRow("falling range") << "3-1" << 2 << 0;
        QTest::newRow("beyond 9") << "1-10" << 2 << 0;
    }
    void portLists()
    {
        QFETCH(QString, ports);
        QFETCH(int, exitCode);
        QFETCH(int, entries);
        Adapters adapters;
        QVERIFY(adapters.start());
        QTemporaryDir dir;
        QStringList args;
        // Port numbers start at 1 and the vector at 0, so adapter 0 becomes COM1.
        for (int i = 0; i < adapterCount; ++i)
            args << QStringLiteral("--com") << QStringLiteral("%1=%2").arg(i + 1).arg(adapters.all[size_t(i)]->slavePath());
        const test::ChildRun run = ravonelctl(args + QStringList{"--port", ports, "probe", "--json"}, dir);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.errText()));
        // After a usage error there is no "adapters" array to find. The lookups then give an empty
        // array, and its size of 0 is what those rows expect.
        const QJsonObject document = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(document.value("adapters").toArray().size(), entries);
    }

    // reset without a terminal or --yes: refused once for all, nothing sent to any.
    void questionOnceForEveryPort()
    {
        Adapters adapters;
        QVERIFY(adapters.start());
        QTemporaryDir dir;
        const test::ChildRun run = ravonelctl(adapters.devices() + QStringList{"reset"}, dir);
        QCOMPARE(run.exitCode, 2);
        // One refusal for the whole command, not four, one per adapter.
        QCOMPARE(run.errText().count(QStringLiteral("cannot be undone")), 1);
        for (const auto& adapter : adapters.all)
            QCOMPARE(adapter->commandsHandled(), 0);
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlSeveral)
#include "tst_ravonelctl_several.moc"

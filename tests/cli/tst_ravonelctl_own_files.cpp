// ravonelctl's own files judged from outside: backups on a full disk and
// from two programs at once, the per-device update note against processes
// that are not the update, and file names that cannot forge a line.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include "update_notes.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include "test_registry.h"

using namespace ravonel;

namespace {
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(content) == content.size();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestRavonelctlOwnFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        state = dir->filePath(QStringLiteral("state"));
        environment = {QStringLiteral("XDG_STATE_HOME=") + state};
    }

    // On a full disk reset and update go on with one warning naming the file
    // and the reason; no empty backup is left or announced, and the twenty
    // backups already there all stay.
    void fullDisk_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("reset") << "reset";
        QTest::newRow("update") << "update";
    }

    void fullDisk()
    {
        QFETCH(QString, command);
        emulator::Config config;
        config.downloadGapMs = 300;
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        const QString backups = state + QStringLiteral("/ravonel/backups");
        for (int i = 0; i < 20; ++i)
            QVERIFY(writeFile(QStringLiteral("%1/20260101-0000%2-COM1-1.60.txt").arg(backups).arg(i, 2, 10, QChar(u'0')),
                              "# ravonel backup: before=reset time=2026-01-01T00:00:" + QByteArray::number(10 + i)
                                  + "Z device=COM1\nromText=ROM Version V1.60\n"));
        const QStringList before = filesIn(backups);
        const QString image = dir->filePath(QStringLiteral("F.BIN"));
        QVERIFY(writeFile(image, test::sampleImage(2 * 512)));
        const QStringList args = command == QLatin1String("reset")
            ? QStringList{QStringLiteral("--yes"), QStringLiteral("reset")}
            : QStringList{QStringLiteral("--yes"), QStringLiteral("update"), image};
        const test::ChildRun run = test::runOnFullDisk(test::onDevice(adapter.slavePath(), args), {.workDir = dir->path(), .environment = environment});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QVERIFY2(run.errText().contains(QStringLiteral("warning: the backup \"%1/").arg(backups))
                     && run.errText().contains(QStringLiteral("File too large")),
                 qPrintable(run.errText()));
        QVERIFY2(!run.outText().contains(QStringLiteral("backup")), qPrintable(run.outText()));
        QCOMPARE(filesIn(backups), before);
        if (command == QLatin1String("update")) {
            QCOMPARE(adapter.lastImage(), test::sampleImage(2 * 512));
            // The result is smaller than the limit: written, and whole.
            QVERIFY(contentOf(test::updateResultPath(state, adapter.slavePath())).startsWith("result=succeeded\n"));
        }
    }

    // Two adapters, one state folder, a reset on each at once, both taken
    // as COM1: each keeps its own backup, which holds its own settings.
    void twoResetsAtOnceKeepTwoBackups()
    {
        emulator::Config first;
        first.registerValues["$A1"] = "2";
        emulator::Config second;
        second.registerValues["$A1"] = "0";
        emulator::EmulatedAdapter a(first);
        emulator::EmulatedAdapter b(second);
        QVERIFY(a.start() && b.start());
        QProcess runs[2];
        const QString devices[2] = {a.slavePath(), b.slavePath()};
        for (int i = 0; i < 2; ++i) {
            runs[i].setWorkingDirectory(dir->path());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const QString& entry : test::ravonelctlClock() + environment)
                env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
            runs[i].setProcessEnvironment(env);
            runs[i].start(QStringLiteral(RAVONELCTL_PATH),
                          test::onDevice(devices[i], {QStringLiteral("--yes"), QStringLiteral("reset")}));
        }
        for (QProcess& run : runs) {
            QVERIFY(run.waitForFinished(60000));
            QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        }
        const QString backups = state + QStringLiteral("/ravonel/backups");
        const QStringList names = filesIn(backups);
        QCOMPARE(names.size(), 2);
        const QByteArray one = contentOf(backups + u'/' + names.at(0));
        const QByteArray other = contentOf(backups + u'/' + names.at(1));
        QVERIFY2(one.contains("\n$A1=2\n") != other.contains("\n$A1=2\n"), qPrintable(names.join(u' ')));
        QVERIFY(one.contains("\n$A1=0\n") != other.contains("\n$A1=0\n"));
    }

    // A note that names no update holding the port: a live process that is
    // not an update (it holds no lock), one whose pid was reused (another
    // start time), a dead one, a link. Each is stale: the probe goes ahead
    // and removes it; where its process is gone, the device's result says
    // that the transfer was cut. A link's target is never touched.
    void staleNotes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cut");
        QTest::newRow("live process, not an update") << "live" << false;
        QTest::newRow("pid reused") << "reused" << true;
        QTest::newRow("process gone") << "gone" << true;
        QTest::newRow("a link") << "link" << false;
    }

    void staleNotes()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cut);
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        const QString device = adapter.slavePath();
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(sleeper.waitForStarted());
        const QString note = test::updateNotePath(state, device);
        const QString target = dir->filePath(QStringLiteral("target"));
        if (kind == "live") {
            QVERIFY(test::writeUpdateNote(state, device, sleeper.processId()));
        } else if (kind == "reused") {
            QVERIFY(test::writeUpdateNote(state, device, sleeper.processId(), 1));
        } else if (kind == "gone") {
            QProcess gone;
            gone.start(QStringLiteral("/bin/true"));
            QVERIFY(gone.waitForStarted());
            const qint64 pid = gone.processId();
            QVERIFY(gone.waitForFinished());
            QVERIFY(test::writeUpdateNote(state, device, pid, 12345));
        } else {
            QVERIFY(writeFile(target, "pid=1\n"));
            QVERIFY(QDir().mkpath(QFileInfo(note).path()));
            QVERIFY(QFile::link(target, note));
        }
        const test::ChildRun probe =
            test::runRavonelctl(test::onDevice(device, {QStringLiteral("probe")}),
                                {.workDir = dir->path(), .environment = environment});
        sleeper.kill();
        sleeper.waitForFinished();
        QVERIFY2(probe.exitCode == 0, qPrintable(probe.errText()));
        QVERIFY(!QFileInfo::exists(note) && !QFileInfo(note).isSymLink());
        const QByteArray result = contentOf(test::updateResultPath(state, device));
        QCOMPARE(result.startsWith("result=cut\n"), cut);
        if (kind == "link")
            QCOMPARE(contentOf(target), QByteArray("pid=1\n"));
    }

    // The note of an update that runs (its process lives and holds the
    // port's lock): probe is refused naming the process and the note, and
    // sends nothing; the note stays.
    void runningUpdateRefusesNamingTheNote()
    {
        emulator::EmulatedAdapter adapter;
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(sleeper.waitForStarted());
        const QString locks = dir->filePath(QStringLiteral("locks"));
        const qint64 pid = sleeper.processId();
        QVERIFY(test::writeUpdateNote(state, adapter.slavePath(), pid, 0, locks));
        const test::ChildRun probe = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), {QStringLiteral("probe")}),
            {.workDir = dir->path(), .environment = environment << QStringLiteral("RAVONEL_TEST_LOCK_DIR=") + locks});
        sleeper.kill();
        sleeper.waitForFinished();
        QCOMPARE(probe.exitCode, 1);
        const QString note = test::updateNotePath(state, adapter.slavePath());
        QVERIFY2(probe.errText().contains(QStringLiteral("a firmware update is running (process %1)").arg(pid))
                     && probe.errText().contains(note),
                 qPrintable(probe.errText()));
        QVERIFY(QFile::exists(note));
        QVERIFY(adapter.commandLines().isEmpty());
    }

    // A firmware file whose name holds line ends: every line that names it
    // is escaped, so no line of the output is forged.
    void fileNameCannotForgeALine()
    {
        emulator::Config config;
        config.downloadGapMs = 300;
        emulator::EmulatedAdapter adapter(config);
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        const QString image = dir->filePath(QStringLiteral("F\nresult=succeeded\n.BIN"));
        QVERIFY(writeFile(image, test::sampleImage(512)));
        const test::ChildRun run = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), {QStringLiteral("--yes"), QStringLiteral("update"), image}),
            {.workDir = dir->path(), .environment = environment});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        for (const QString& line : run.outLines())
            QVERIFY2(!line.startsWith(QStringLiteral("result=")) && !line.startsWith(QStringLiteral(".BIN")),
                     qPrintable(run.outText()));
        QVERIFY2(run.outText().contains(QStringLiteral("F\\x0aresult=succeeded\\x0a.BIN")), qPrintable(run.outText()));
        QVERIFY(!run.errText().contains(u'\n' + QStringLiteral("result=")));
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString state;
    QStringList environment;
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlOwnFiles)
#include "tst_ravonelctl_own_files.moc"

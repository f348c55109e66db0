// The automatic backup that ravonelctl reset and update write before they
// erase the settings: what a read printed just before, named in the final
// message; a backup that cannot be written warns and the command goes on.
#include "emulator/emulated_adapter.h"
#include "ravonelctl_run.h"
#include "sample_image.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

namespace {
emulator::Config adapterConfig()
{
    emulator::Config config;
    config.downloadGapMs = 300;
    // A reset brings $A1 back to 1, so starting from 2 lets the test tell a reset that happened
    // from one that did not.
    config.registerValues["$A1"] = "2";
    config.registerValues["&Z105"] = "123/45";
    return config;
}

// Any name other than "reset" is taken as update, and for that the image is also written into dir,
// which must therefore outlive the run. The file is closed when the function returns, before the
// child can open it.
QStringList commandOf(const QString& name, const QTemporaryDir& dir)
{
    if (name == QLatin1String("reset"))
        return {QStringLiteral("reset"), QStringLiteral("--yes")};
    const QString image = dir.filePath(QStringLiteral("F.BIN"));
    QFile file(image);
    if (file.open(QIODevice::WriteOnly))
        file.write(test::sampleImage(700));
    return {QStringLiteral("update"), QStringLiteral("--yes"), image};
}

QStringList backupsIn(const QString& folder)
{
    // A folder that does not exist gives an empty list, so the size check in the caller covers
    // that case too.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
} // namespace

class TestRavonelctlBackups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupBeforeErasing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("reset") << "reset";
        QTest::newRow("update") << "update";
    }

    void backupBeforeErasing()
    {
        QFETCH(QString, command);
        emulator::EmulatedAdapter adapter(adapterConfig());
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        const QStringList state{QStringLiteral("XDG_STATE_HOME=") + dir.filePath(QStringLiteral("state"))};
        // The reference has to be read first, because the command under test erases these
        // settings.
        const test::ChildRun before =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), {QStringLiteral("read")}), {.workDir = dir.path()});
        QCOMPARE(before.exitCode, 0);

        const test::ChildRun run = test::runRavonelctl(test::onDevice(adapter.slavePath(), commandOf(command, dir)),
                                                       {.workDir = dir.path(), .environment = state});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        const QString folder = dir.filePath(QStringLiteral("state/ravonel/backups"));
        const QStringList backups = backupsIn(folder);
        // A failed comparison leaves the test here, so first() below is never called on an empty
        // list.
        QCOMPARE(backups.size(), 1);
        // Date, time, port and firmware version make up the name, as in
        // 20260101-000000-COM1-1.60.txt. The pattern is anchored at both ends, so a suffix added
        // to the name would fail.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-COM1-1\\.60\\.txt$")).match(backups.first()).hasMatch(),
                 qPrintable(backups.first()));
        QFile backup(QDir(folder).filePath(backups.first()));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        // After the line that says what made it, exactly what "read" printed.
        const QByteArray content = backup.readAll();
        // The +1 keeps the line end in the header, so the rest begins exactly where the output of
        // "read" should. Without any line end, indexOf gives -1, the header is empty and the next
        // check fails.
        const QByteArray header = content.left(content.indexOf('\n') + 1);
        QVERIFY2(header.startsWith("# ravonel backup: before=" + command.toLatin1() + " time="), header.constData());
        QCOMPARE(content.mid(header.size()), before.out);
        // Exactly one line may announce the backup. The file was opened by its full path and
        // fileName() returns that path, so the message must show where the backup lies and not
        // just its bare name.
        const QStringList named = run.outLines().filter(QStringLiteral("the settings before the %1 are in the backup").arg(command));
        QVERIFY2(named.size() == 1 && named.first().contains(backup.fileName()), qPrintable(run.outText()));
    }

    // A folder that cannot be made: one warning naming it and why (and one
    // that the history cannot be kept there either), and the reset still
    // done. --no-backup writes no backup and says nothing.
    void backupThatCannotBeWritten()
    {
        emulator::EmulatedAdapter adapter(adapterConfig());
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("state")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
        blocker.close();
        // The state folder is now a regular file, so creating anything below it fails with "Not a
        // directory". Unlike a folder without write permission, this also stops a test run as
        // root.
        const QStringList state{QStringLiteral("XDG_STATE_HOME=") + blocker.fileName()};
        const test::ChildRun run =
            test::runRavonelctl(test::onDevice(adapter.slavePath(), commandOf(QStringLiteral("reset"), dir)),
                                {.workDir = dir.path(), .environment = state});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        // The count covers the whole error output: one warning for the history and one for the
        // backup, so a repeated or additional warning fails as well.
        QVERIFY2(run.errText().count(QStringLiteral("warning")) == 2
                     && run.errText().contains(QStringLiteral("the history could not be kept"))
                     && run.errText().contains(blocker.fileName() + QStringLiteral("/ravonel/backups"))
                     && run.errText().contains(QStringLiteral("Not a directory")),
                 qPrintable(run.errText()));
        // Standard output must not mention a backup at all, since none exists to point to; the
        // failure belongs on standard error only.
        QVERIFY2(run.outText().contains(QStringLiteral("back at its factory settings"))
                     && !run.outText().contains(QStringLiteral("backup")),
                 qPrintable(run.outText()));
        // The value went from 2 to 1 in the adapter itself, so the reset was carried out despite
        // the failed backup.
        QCOMPARE(adapter.registerValue("$A1").value_or("?"), QByteArray("1"));

        // This folder can be created, unlike the one above, so a missing backup can only be the
        // work of --no-backup, and no warning about the history is due either.
        const QStringList fresh{QStringLiteral("XDG_STATE_HOME=") + dir.filePath(QStringLiteral("fresh"))};
        const test::ChildRun without = test::runRavonelctl(
            test::onDevice(adapter.slavePath(), commandOf(QStringLiteral("reset"), dir) << QStringLiteral("--no-backup")),
            {.workDir = dir.path(), .environment = fresh});
        QCOMPARE(without.exitCode, 0);
        QVERIFY(without.err.isEmpty());
        // Only the backups folder has to be absent; other files under the state folder are not
        // ruled out.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fresh/ravonel/backups"))));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestRavonelctlBackups)
#include "tst_ravonelctl_backups.moc"

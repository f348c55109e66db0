// The automatic backups' folder, and how a restore preview and an edited
// file see a settings file: every register by its window and caption,
// values as the window shows them, what the ROM lacks, what the file's
// romText allows.
#include "app/windows.h"
#include "settings_file_menu/window_pages.h"
#include "settings/backup_store.h"
#include "settings/settings_listing.h"
#include "settings/value_rules.h"
#include "shell/translation.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using namespace ravonel::settings;

namespace {
// Fills only the two ROM fields, so each register keeps the default of DeviceSettings. The tests
// rely on those defaults as the adapter's side of a comparison: number registers start at 0.
DeviceSettings adapterOf(const QString& romText)
{
    DeviceSettings record;
    record.romText = romText;
    // A text that yields no version gives 0 here instead of stopping the test, so a new row needs
    // a romText in the form "ROM Version V1.60".
    record.romVersion = rules::romVersionOf(romText).value_or(0);
    return record;
}

// Built once, on the first call from a test, and then shared by reference. The test that switches
// to English therefore works on the same object as the Japanese ones.
const settings_file_menu::WindowPages& pages()
{
    static const settings_file_menu::WindowPages windowPages = settings_file_menu::windowPages(app::windows());
    return windowPages;
}

// A file that cannot be opened comes back empty, just like an empty file. Callers therefore need a
// check that an empty result fails, such as endsWith() with the settings bytes.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Flattens each difference to "window|setting|adapter shows|file shows" and keeps the order of the
// list, so one QCOMPARE checks content and order together. A register the ROM lacks shows an empty
// third part, as in "||0312".
QStringList rows(const QList<settings_file_menu::Difference>& differences)
{
    QStringList shown;
    for (const settings_file_menu::Difference& d : differences)
        shown << QStringList{d.place.window, d.place.setting, d.adapterShows, d.fileShows}.join(u'|');
    return shown;
}
} // namespace

// The backup tests write into a QTemporaryDir of their own and pass the folder explicitly, so they
// share no files. The preview tests share only pages(). A slot ending in _data supplies the rows
// for the slot of the same name without the ending.
class TestBackupFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Twenty-one backups of one device and one of another: the oldest of the
    // first goes, the other device's and a file of another name stay. Each
    // backup is a settings file "apply" takes, after its comment line.
    void backupsKeepTheNewestTwentyOfEachDevice()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("state/ravonel/backups"));
        // notes.txt goes in before the first backup, so the folder has to be made here and cannot
        // be left to writeBackup().
        QDir().mkpath(folder);
        QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        DeviceSettings record = adapterOf(QStringLiteral("ROM Version V1.60"));
        const QDateTime first(QDate(2026, 12, 1), QTime(9, 0, 5));
        // Carries the same time as COM1's first backup in the loop. Once that one is pruned, this
        // is the oldest file left, which is why it is expected last in the list.
        const BackupWrite com2 = writeBackup(record, first, {BackupOperation::BeforeUpdate, 2, {}}, folder);
        QVERIFY2(com2.written, qPrintable(com2.error));
        // The bound is inclusive, so backupsKept + 1 backups are written, one minute apart. With
        // twenty kept, i runs from 0 to 20 and the last write is the one that has to push out the
        // first.
        for (int i = 0; i <= backupsKept; ++i) {
            // Cycles through 0, 1 and 2 so that neighbouring backups differ. Comparing a file with
            // the current record would otherwise not show that it holds this round's values.
            record.number({NumberReg::CommunicationClass, 1}) = qint16(i % 3);
            const BackupWrite written =
                writeBackup(record, first.addSecs(60 * i), {BackupOperation::BeforeReset, 1, {}}, folder);
            QVERIFY2(written.written, qPrintable(written.error));
            QFile file(written.path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY(content.endsWith(settingsFileBytes(record)));
            // Stops after the hour because the minutes run from 00 to 20 over the loop.
            QVERIFY(content.startsWith("# ravonel backup: before=reset time=2026-12-01T09:"));
            SettingsFile parsed;
            FileProblem problem;
            QVERIFY2(readSettingsFile(content, parsed, problem), qPrintable(problem.message));
        }
        const QList<BackupFile> backups = listBackups(folder);
        // Twenty of COM1 plus the one of COM2. notes.txt lies in the same folder and must not be
        // counted.
        QCOMPARE(backups.size(), backupsKept + 1);
        // The list runs from newest to oldest. The last write came 20 * 60 seconds after 09:00:05,
        // at 09:20:05, hence 092005 in the name.
        QCOMPARE(QFileInfo(backups.first().path).fileName(), QStringLiteral("20261201-092005-COM1-1.60.txt"));
        QCOMPARE(backups.first().when, first.addSecs(60 * backupsKept));
        QCOMPARE(backups.first().romVersion, QStringLiteral("1.60"));
        QCOMPARE(backups.first().device, QStringLiteral("COM1"));
        QCOMPARE(backups.first().operation, BackupOperation::BeforeReset);
        // The 21st of COM1 removed COM1's first; COM2's, older still, stays.
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("20261201-090005-COM1-1.60.txt"))));
        QCOMPARE(backups.last().path, com2.path);
        QCOMPARE(backups.last().operation, BackupOperation::BeforeUpdate);
        QCOMPARE(backups.last().device, QStringLiteral("COM2"));
        QVERIFY(other.exists());
    }

    // Two backups of one device in one second each keep their own file; a
    // backup written while twenty carry later times (a clock that ran
    // ahead) is kept, and the oldest by recorded time goes instead.
    void sameSecondAndClockAheadKeepTheNewBackup()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("backups"));
        DeviceSettings record = adapterOf(QStringLiteral("ROM Version V1.60"));
        const QDateTime now(QDate(2027, 1, 4), QTime(16, 30, 5));
        const BackupWrite a = writeBackup(record, now, {BackupOperation::BeforeReset, 1, {}}, folder);
        // Changed between two writes that share time and device, so the two files must differ in
        // content. If the second write replaced the first, the comparison of both files below
        // would fail.
        record.number({NumberReg::CommunicationClass, 1}) = 2;
        const BackupWrite b = writeBackup(record, now, {BackupOperation::BeforeReset, 1, {}}, folder);
        QVERIFY(a.written && b.written);
        QCOMPARE(QFileInfo(a.path).fileName(), QStringLiteral("20270104-163005-COM1-1.60.txt"));
        // The name is already taken by the first backup, so a counter goes in before the
        // extension.
        QCOMPARE(QFileInfo(b.path).fileName(), QStringLiteral("20270104-163005-COM1-1.60-2.txt"));
        QVERIFY(readFile(b.path).endsWith(settingsFileBytes(record)));
        QVERIFY(readFile(a.path) != readFile(b.path));

        const QString aheadFolder = dir.filePath(QStringLiteral("ahead"));
        const QDateTime ahead(QDate(2099, 12, 31), QTime(23, 0, 0));
        // Fills the folder exactly to the limit, at 23:00:00 to 23:00:19, so nothing is pruned yet
        // and the next write is the first that has to remove a file.
        for (int i = 0; i < backupsKept; ++i)
            QVERIFY(writeBackup(record, ahead.addSecs(i), {BackupOperation::BeforeReset, 1, {}}, aheadFolder).written);
        // Its recorded time in 2027 makes it the oldest of the twenty-one. Pruning purely by time
        // would delete the backup just made, so the new file has to be exempt and 23:00:00, the
        // oldest of the others, goes.
        const BackupWrite c = writeBackup(record, now, {BackupOperation::BeforeReset, 1, {}}, aheadFolder);
        QVERIFY(c.written);
        QVERIFY(QFile::exists(c.path));
        QCOMPARE(listBackups(aheadFolder).size(), backupsKept);
        QVERIFY(!QFile::exists(QDir(aheadFolder).filePath(QStringLiteral("20991231-230000-COM1-1.60.txt"))));
    }

    // Backups written before they named their device are still listed, by
    // the time in their name, and pruning of a named device leaves them.
    void oldBackupsAreListedAndLeftAlone()
    {
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("20261130-080000-1.50.txt"));
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the bare settings bytes, with no comment line in front, and no device in the name.
        // That is why the operation is expected as Unknown and the device as empty further down.
        file.write(settingsFileBytes(adapterOf(QStringLiteral("ROM Version V1.50"))));
        file.close();
        const DeviceSettings record = adapterOf(QStringLiteral("ROM Version V1.60"));
        for (int i = 0; i <= backupsKept; ++i)
            QVERIFY(writeBackup(record, QDateTime(QDate(2027, 1, 1), QTime(0, 0, i)), {BackupOperation::BeforeRestore, 3, {}},
                                dir.path())
                        .written);
        const QList<BackupFile> backups = listBackups(dir.path());
        // Twenty of the twenty-one new backups remain, plus the old file. Were the old file
        // counted with the named device, it would have gone first, being the oldest.
        QCOMPARE(backups.size(), backupsKept + 1);
        QCOMPARE(backups.last().path, old);
        // The file was created during this test run, so this time can only come from the digits
        // 20261130-080000 in its name.
        QCOMPARE(backups.last().when, QDateTime(QDate(2026, 11, 30), QTime(8, 0, 0)));
        QCOMPARE(backups.last().romVersion, QStringLiteral("1.50"));
        QCOMPARE(backups.last().operation, BackupOperation::Unknown);
        QVERIFY(backups.last().device.isEmpty());
        QCOMPARE(backups.first().operation, BackupOperation::BeforeRestore);
    }

    // A regular file stands where the parent of the backup folder would have to be, so the folder
    // cannot be created. The result must still carry the path that was tried and a reason, for the
    // caller to show.
    void backupThatCannotBeWritten()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The current time goes into the name, so the checks below compare only its beginning and
        // its end.
        const BackupWrite written = writeBackup(adapterOf(QStringLiteral("ROM Version V1.10")), QDateTime::currentDateTime(),
                                                {BackupOperation::BeforeReset, 1, {}},
                                                blocker.fileName() + QStringLiteral("/backups"));
        QVERIFY(!written.written);
        QVERIFY2(written.path.startsWith(blocker.fileName() + QStringLiteral("/backups/")), qPrintable(written.path));
        QVERIFY(written.path.endsWith(QStringLiteral("-COM1-1.10.txt")));
        QVERIFY(!written.error.isEmpty());
    }

    // Files against adapters of several ROM versions: exactly the differing
    // registers, by window and caption, values as the window shows them.
    void previewListsTheDifferences_data()
    {
        QTest::addColumn<QString>("romText");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QStringList>("skipped");
        // $A3=0 equals the adapter's default and gives no row. The file names $A1 before $N9, yet
        // the row of $N9 is expected first: the rows do not follow the order of the file.
        QTest::newRow("option, digits, equal")
            << "ROM Version V1.60" << QByteArray("$A1=1\n$A3=0\n$N9=7\n")
            << QStringList{"Data_1|無通信監視時間|0|7", "Ana_A|通信クラス|電話|ＦＡＸ"} << QStringList{};
        // The address and subaddress lines of &Z205 belong to one register and come out as a
        // single row, "123/45".
        QTest::newRow("speed dial, check box, list")
            << "ROM Version V1.60"
            << QByteArray("$Z5=3\n&Z205.address=123\n&Z205.subaddress=45\n$N6=1\n")
            << QStringList{"CommDat|サブアドレスなし着信選択 データポート着信する|する|しない",
                           "Tan_B|05|なし|123/45",
                           "TEL12Comm|着信転送トーキ設定|転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし|"
                           "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり"}
            << QStringList{};
        // $A22 is a bit mask: 5 is 1 + 4, the first and third bits, so items 1 and 3 are named.
        // With no bit set the adapter's side reads "なし".
        QTest::newRow("layout captions, mask bits")
            << "ROM Version V1.60" << QByteArray("C1=2\n$A22=5\n")
            << QStringList{"CommDat|発信者番号通知 TEL1|発信者番号通知しない|Zelanﾈｯﾄ６４申込内容に従う",
                           "CommDat|ｉ・ナンバー着信設定 TEL1|なし|ｉ・ナンバー情報１、ｉ・ナンバー情報３"}
            << QStringList{};
        // $E3 and $E0 land in the skipped list, while $A1 in the same file is still offered for
        // writing. A register the ROM lacks does not make the whole file fail.
        QTest::newRow("registers ROM 1.10 lacks")
            << "ROM Version V1.10" << QByteArray("$E3=0312\n$A1=2\n$E0=1\n")
            << QStringList{"Ana_A|通信クラス|電話|なし"}
            << QStringList{"CommDat|ｉ・ナンバー情報３||0312", "CommDat|ｉ・ナンバー||使用する"};
    }

    void previewListsTheDifferences()
    {
        QFETCH(QString, romText);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, writes);
        QFETCH(QStringList, skipped);
        SettingsFile parsed;
        FileProblem problem;
        QVERIFY2(readSettingsFile(file, parsed, problem), qPrintable(problem.message));
        settings_file_menu::RestorePreview preview;
        // These files carry no romText line and are accepted all the same, so the ROM version that
        // decides between writes and skipped is the adapter's.
        QVERIFY2(settings_file_menu::previewRestore(parsed, adapterOf(romText), pages(), preview, problem), qPrintable(problem.message));
        QCOMPARE(rows(preview.writes), writes);
        QCOMPARE(rows(preview.skipped), skipped);
    }

    // In English the ticked items of a mask are joined as English joins them.
    void previewInEnglish()
    {
        QVERIFY(shell::installTranslations(shell::Language::English));
        // The translation is in force for the whole process. The guard puts Japanese back even
        // when a failed check returns early, as the other tests expect Japanese texts.
        const auto japaneseAgain = qScopeGuard([] { shell::installTranslations(shell::Language::Japanese); });
        SettingsFile parsed;
        FileProblem problem;
        // Two bits have to be set, since a mask with one ticked item would show no separator at
        // all.
        QVERIFY2(readSettingsFile("$A22=5\n", parsed, problem), qPrintable(problem.message));
        settings_file_menu::RestorePreview preview;
        QVERIFY2(settings_file_menu::previewRestore(parsed, adapterOf(QStringLiteral("ROM Version V1.60")), pages(),
                                                    preview, problem),
                 qPrintable(problem.message));
        const QStringList shown = rows(preview.writes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral(", ")) && !shown.first().contains(u'、'),
                 qPrintable(shown.first()));
    }

    // No register is left to a user as its raw name.
    void everyRegisterHasAWindowAndACaption()
    {
        for (const ReadEntry& entry : readOrder()) {
            // A caption made only of spaces counts as missing too. The raw register name appears
            // in the failure text, to tell which entry of readOrder() has no place.
            const settings_file_menu::RegisterPlace place = settings_file_menu::placeOf(entry.key, pages());
            QVERIFY2(!place.window.isEmpty() && !place.setting.trimmed().isEmpty(),
                     qPrintable(registerName(entry.key)));
        }
    }

    void fileForAnotherRomIsRefused()
    {
        SettingsFile parsed;
        FileProblem problem;
        QVERIFY(readSettingsFile("\nromText=ROM Version V1.10\n$A1=1\n", parsed, problem));
        settings_file_menu::RestorePreview preview;
        QVERIFY(!settings_file_menu::previewRestore(parsed, adapterOf(QStringLiteral("ROM Version V1.60")), pages(), preview, problem));
        QCOMPARE(problem.line, 2);
    }

    // An edited file is gated by its own romText.
    void recordOfAFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("problemLine"); // -1: accepted
        QTest::addColumn<QString>("message");
        QTest::newRow("1.10") << QByteArray("romText=ROM Version V1.10\nproductName=Ravonel\n$A1=1\n") << -1 << "";
        QTest::newRow("no romText") << QByteArray("$A1=1\n") << 0 << "the file names no ROM version";
        // It is the file's ROM version that lacks it: no adapter is there.
        QTest::newRow("$E3 on 1.50") << QByteArray("romText=ROM Version V1.50\n$E3=1\n") << 2
                                     << "the file's ROM version 1.5 does not have $E3";
    }

    // The checks after the early return hold the values of the one accepted row. Another accepted
    // row with different contents would need columns of its own for them.
    void recordOfAFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, problemLine);
        QFETCH(QString, message);
        SettingsFile parsed;
        FileProblem problem;
        QVERIFY(readSettingsFile(file, parsed, problem));
        DeviceSettings record;
        QCOMPARE(recordOfFile(parsed, record, problem), problemLine < 0);
        if (problemLine >= 0) {
            QCOMPARE(problem.line, problemLine);
            // Compares only the beginning, so the message may go on after the expected words.
            QVERIFY2(problem.message.startsWith(message), qPrintable(problem.message));
            if (problem.key)
                QCOMPARE(problem.fault, FileFault::LackingInFile);
            return;
        }
        QCOMPARE(record.romVersion, 1.1f);
        QCOMPARE(record.productName, QStringLiteral("Ravonel"));
        QCOMPARE(record.number({NumberReg::CommunicationClass, 1}), qint16(1));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestBackupFiles)
#include "tst_backup_files.moc"

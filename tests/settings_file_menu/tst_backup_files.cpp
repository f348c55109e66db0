// The automatic backups' folder, and how a restore preview and an edited
// file see a settings file: every register by its window and caption,
// values as the window shows them, what the ROM lacks, what the file's
// romText allows.
#include "app/windows.h"
#include "settings_file_menu/window_pages.h"
#include "settings/backup_store.h"
#include "settings/settings_listing.h"
#include "settings/value_rules.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;
using namespace ravonel::settings;

namespace {
DeviceSettings adapterOf(const QString& romText)
{
    DeviceSettings record;
    record.romText = romText;
    record.romVersion = rules::romVersionOf(romText).value_or(0);
    return record;
}

const settings_file_menu::WindowPages& pages()
{
    static const settings_file_menu::WindowPages windowPages = settings_file_menu::windowPages(app::windows());
    return windowPages;
}

QStringList rows(const QList<settings_file_menu::Difference>& differences)
{
    QStringList shown;
    for (const settings_file_menu::Difference& d : differences)
        shown << QStringList{d.place.window, d.place.setting, d.adapterShows, d.fileShows}.join(u'|');
    return shown;
}
} // namespace

class TestBackupFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupsKeepTheNewestTwenty()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("state/ravonel/backups"));
        QDir().mkpath(folder);
        QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        DeviceSettings record = adapterOf(QStringLiteral("ROM Version V1.60"));
        const QDateTime first(QDate(2026, 12, 1), QTime(9, 0, 5));
        for (int i = 0; i <= backupsKept; ++i) {
            record.number({NumberReg::CommunicationClass, 1}) = qint16(i % 3);
            const BackupWrite written = writeBackup(record, first.addSecs(60 * i), folder);
            QVERIFY2(written.written, qPrintable(written.error));
            QFile file(written.path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), settingsFileBytes(record));
        }
        const QList<BackupFile> backups = listBackups(folder);
        QCOMPARE(backups.size(), backupsKept);
        QCOMPARE(QFileInfo(backups.first().path).fileName(), QStringLiteral("20261201-092005-1.60.txt"));
        QCOMPARE(backups.first().when, first.addSecs(60 * backupsKept));
        QCOMPARE(backups.first().romVersion, QStringLiteral("1.60"));
        // The 21st removed the first; a file of another name is never touched.
        QCOMPARE(QFileInfo(backups.last().path).fileName(), QStringLiteral("20261201-090105-1.60.txt"));
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("20261201-090005-1.60.txt"))));
        QVERIFY(other.exists());
    }

    void backupThatCannotBeWritten()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const BackupWrite written = writeBackup(adapterOf(QStringLiteral("ROM Version V1.10")), QDateTime::currentDateTime(),
                                                blocker.fileName() + QStringLiteral("/backups"));
        QVERIFY(!written.written);
        QVERIFY2(written.path.startsWith(blocker.fileName() + QStringLiteral("/backups/")), qPrintable(written.path));
        QVERIFY(written.path.endsWith(QStringLiteral("-1.10.txt")));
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
        QTest::newRow("option, digits, equal")
            << "ROM Version V1.60" << QByteArray("$A1=1\n$A3=0\n$N9=7\n")
            << QStringList{"Data_1|無通信監視時間|0|7", "Ana_A|通信クラス|電話|ＦＡＸ"} << QStringList{};
        QTest::newRow("speed dial, check box, list")
            << "ROM Version V1.60"
            << QByteArray("$Z5=3\n&Z205.address=123\n&Z205.subaddress=45\n$N6=1\n")
            << QStringList{"CommDat|サブアドレスなし着信選択 データポート着信する|する|しない",
                           "Tan_B|05|なし|123/45",
                           "TEL12Comm|着信転送トーキ設定|転送ﾄｰｷなし、転送元ﾄｰｷなし、ﾕｰｻﾞ情報なし|"
                           "転送ﾄｰｷあり、転送元ﾄｰｷあり、ﾕｰｻﾞ情報あり"}
            << QStringList{};
        QTest::newRow("layout captions, mask bits")
            << "ROM Version V1.60" << QByteArray("C1=2\n$A22=5\n")
            << QStringList{"CommDat|発信者番号通知 TEL1|発信者番号通知しない|Zelanﾈｯﾄ６４申込内容に従う",
                           "CommDat|ｉ・ナンバー着信設定 TEL1|なし|ｉ・ナンバー情報１、ｉ・ナンバー情報３"}
            << QStringList{};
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
        QVERIFY2(settings_file_menu::previewRestore(parsed, adapterOf(romText), pages(), preview, problem), qPrintable(problem.message));
        QCOMPARE(rows(preview.writes), writes);
        QCOMPARE(rows(preview.skipped), skipped);
    }

    // No register is left to a user as its raw name.
    void everyRegisterHasAWindowAndACaption()
    {
        for (const ReadEntry& entry : readOrder()) {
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
        QTest::newRow("1.10") << QByteArray("romText=ROM Version V1.10\nproductName=Ravonel\n$A1=1\n") << -1;
        QTest::newRow("no romText") << QByteArray("$A1=1\n") << 0;
        QTest::newRow("$E3 on 1.50") << QByteArray("romText=ROM Version V1.50\n$E3=1\n") << 2;
    }

    void recordOfAFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, problemLine);
        SettingsFile parsed;
        FileProblem problem;
        QVERIFY(readSettingsFile(file, parsed, problem));
        DeviceSettings record;
        QCOMPARE(recordOfFile(parsed, record, problem), problemLine < 0);
        if (problemLine >= 0) {
            QCOMPARE(problem.line, problemLine);
            return;
        }
        QCOMPARE(record.romVersion, 1.1f);
        QCOMPARE(record.productName, QStringLiteral("Ravonel"));
        QCOMPARE(record.number({NumberReg::CommunicationClass, 1}), qint16(1));
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestBackupFiles)
#include "tst_backup_files.moc"

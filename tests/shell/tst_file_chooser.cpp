// Where the file dialogs open, and how the backup chooser tells the time.
#include "shell/file_chooser.h"
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include "test_registry.h"

using namespace ravonel;

class TestFileChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The documents folder when there is one, else the home folder: never
    // a missing folder, whose name the dialog would put in the name field.
    void dialogsOpenInAFolderThatExists()
    {
        QTemporaryDir home;
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        QCOMPARE(QDir(shell::settingsFileFolder()), QDir(home.path()));
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        QCOMPARE(QDir(shell::settingsFileFolder()), QDir(home.filePath(QStringLiteral("Documents"))));
    }

    // The date and the time to the second, in the locale's own forms.
    void backupsToTheSecond_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ja_JP") << "ja_JP" << "2027/01/04 14:33:05";
        QTest::newRow("en_US") << "en_US" << "1/4/27 2:33:05\u202fPM";
        QTest::newRow("de_DE") << "de_DE" << "04.01.27 14:33:05";
    }

    void backupsToTheSecond()
    {
        QFETCH(QString, locale);
        const QDateTime when(QDate(2027, 1, 4), QTime(14, 33, 5));
        QString got = shell::timeToTheSecond(when, QLocale(locale));
        QFETCH(QString, shown);
        // The space before "PM" is narrow in newer locale data, plain in older.
        QCOMPARE(got.replace(u'\u202f', u' '), shown.replace(u'\u202f', u' '));
    }

    // Each backup says when, by what and for which ROM it was made.
    void backupItemsNameTheirOperation_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("reset") << int(settings::BackupOperation::BeforeReset)
                               << "自動バックアップ 2027/01/04 14:33:05  初期化の前  ROM 1.60";
        QTest::newRow("update") << int(settings::BackupOperation::BeforeUpdate)
                                << "自動バックアップ 2027/01/04 14:33:05  バージョンアップの前  ROM 1.60";
        QTest::newRow("restore") << int(settings::BackupOperation::BeforeRestore)
                                 << "自動バックアップ 2027/01/04 14:33:05  ファイルから復元の前  ROM 1.60";
        QTest::newRow("older backup") << int(settings::BackupOperation::Unknown)
                                      << "自動バックアップ 2027/01/04 14:33:05  ROM 1.60";
    }

    void backupItemsNameTheirOperation()
    {
        QFETCH(int, operation);
        settings::BackupFile backup;
        backup.when = QDateTime(QDate(2027, 1, 4), QTime(14, 33, 5));
        backup.romVersion = QStringLiteral("1.60");
        backup.operation = settings::BackupOperation(operation);
        QTEST(shell::backupItem(backup, QLocale(QStringLiteral("ja_JP"))), "shown");
    }
};

RAVONEL_TEST_GUILESS_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"

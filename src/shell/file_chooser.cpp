#include "shell/file_chooser.h"
#include "settings/backup_store.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>

namespace ravonel::shell {

namespace {

// The context must be the one given to QT_TRANSLATE_NOOP, or the lookup falls back to the Japanese
// source.
QString text(const char* source)
{
    return QCoreApplication::translate("FileChooser", source);
}

QString filter()
{
    return text(QT_TRANSLATE_NOOP("FileChooser", "設定ファイル (*.txt)")) + QStringLiteral(";;")
        + text(QT_TRANSLATE_NOOP("FileChooser", "すべてのファイル (*)"));
}

class DesktopFileChooser final : public FileChooser {
public:
    QString saveSettingsFile(QWidget* parent, const QString& proposedName) override
    {
        return QFileDialog::getSaveFileName(parent, text(QT_TRANSLATE_NOOP("FileChooser", "ファイルに保存")),
                                            QDir(settingsFileFolder()).filePath(proposedName), filter());
    }

    QString openSettingsFile(QWidget* parent, const QString& caption) override
    {
        const QList<settings::BackupFile> backups = settings::listBackups();
        if (!backups.isEmpty()) {
            QStringList items;
            for (const settings::BackupFile& backup : backups)
                items << backupItem(backup);
            const QString other = text(QT_TRANSLATE_NOOP("FileChooser", "ほかのファイルを選ぶ..."));
            items << other;
            bool chosen = false;
            const QString item = QInputDialog::getItem(parent, caption,
                                                       text(QT_TRANSLATE_NOOP("FileChooser", "開くファイル:")), items,
                                                       0, false, &chosen);
            if (!chosen)
                return QString();
            if (item != other)
                return backups.at(items.indexOf(item)).path;
        }
        // The folder alone: the name field stays empty.
        return QFileDialog::getOpenFileName(parent, caption, settingsFileFolder(), filter());
    }
};

} // namespace

QString backupItem(const settings::BackupFile& backup, const QLocale& locale)
{
    const char* made = nullptr;
    switch (backup.operation) {
    case settings::BackupOperation::BeforeReset:
        made = QT_TRANSLATE_NOOP("FileChooser", "初期化の前");
        break;
    case settings::BackupOperation::BeforeUpdate:
        made = QT_TRANSLATE_NOOP("FileChooser", "バージョンアップの前");
        break;
    case settings::BackupOperation::BeforeRestore:
        made = QT_TRANSLATE_NOOP("FileChooser", "ファイルから復元の前");
        break;
    case settings::BackupOperation::Unknown:
        break;
    }
    const QString when = timeToTheSecond(backup.when, locale);
    if (!made)
        return text(QT_TRANSLATE_NOOP("FileChooser", "自動バックアップ %1  ROM %2")).arg(when, backup.romVersion);
    return text(QT_TRANSLATE_NOOP("FileChooser", "自動バックアップ %1  %2  ROM %3")).arg(when, text(made), backup.romVersion);
}

QString settingsFileFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString timeToTheSecond(const QDateTime& when, const QLocale& locale)
{
    QString time = locale.timeFormat(QLocale::ShortFormat);
    // The locale's short time with the seconds after its minutes ("h:mm AP" gives "h:mm:ss AP").
    if (!time.contains(u's')) {
        const qsizetype minutes = time.indexOf(QLatin1String("mm"));
        if (minutes >= 0)
            time.insert(minutes + 2, QLatin1String(":ss"));
    }
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), time);
}

FileChooser& desktopFileChooser()
{
    // Built on the first call and kept until the program ends; callers hold a reference and do not
    // own it.
    static DesktopFileChooser chooser;
    return chooser;
}

} // namespace ravonel::shell

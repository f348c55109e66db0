/*
 * Asks for settings-file paths with Qt's standard dialogs. Opening a file offers the automatic
 * backups in a list first, and goes on to the file dialog when there are none or when the last
 * entry is picked. Cancelling at either step gives an empty path.
 */
#include "shell/file_chooser.h"
#include "settings/backup_store.h"
#include <QCoreApplication>
#include <QDir>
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
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(parent, text(QT_TRANSLATE_NOOP("FileChooser", "ファイルに保存")),
                                            QDir(folder).filePath(proposedName), filter());
    }

    QString openSettingsFile(QWidget* parent, const QString& caption) override
    {
        const QList<settings::BackupFile> backups = settings::listBackups();
        if (!backups.isEmpty()) {
            // Labels go in the order of backups with the extra entry after them, so the index of a
            // backup's label is valid in both lists.
            QStringList items;
            for (const settings::BackupFile& backup : backups)
                items << text(QT_TRANSLATE_NOOP("FileChooser", "自動バックアップ %1  ROM %2"))
                             .arg(QLocale().toString(backup.when, QLocale::ShortFormat), backup.romVersion);
            const QString other = text(QT_TRANSLATE_NOOP("FileChooser", "ほかのファイルを選ぶ..."));
            items << other;
            bool chosen = false;
            // The list is not editable and starts on its first entry, so the answer is one of
            // items.
            const QString item = QInputDialog::getItem(parent, caption,
                                                       text(QT_TRANSLATE_NOOP("FileChooser", "開くファイル:")), items,
                                                       0, false, &chosen);
            if (!chosen)
                return QString();
            if (item != other)
                return backups.at(items.indexOf(item)).path;
        }
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getOpenFileName(parent, caption, folder, filter());
    }
};

} // namespace

FileChooser& desktopFileChooser()
{
    // Built on the first call and kept until the program ends; callers hold a reference and do not
    // own it.
    static DesktopFileChooser chooser;
    return chooser;
}

} // namespace ravonel::shell

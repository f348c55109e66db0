/*
 * Saves the settings as text files and keeps the number of automatic backups bounded. writeBackup
 * names a file by time and ROM version, writes it through writeSettingsFile and removes old
 * backups only once that has succeeded. Removal and listing both go through backupNames, so a file
 * whose name does not fit the pattern is neither removed nor listed. Time and version are read
 * back from the name alone.
 */
#include "settings/backup_store.h"
#include "settings/settings_listing.h"
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace ravonel::settings {

namespace {
// The fixed width with the largest unit first makes the order by name the order by time.
// backupName must accept the same shape.
const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

const QRegularExpression& backupName()
{
    // The first group is the stamp, the second the ROM version. Its limit of 12 characters matches
    // the one in romVersionForName.
    static const QRegularExpression name(QStringLiteral("^(\\d{8}-\\d{6})-([0-9.]{1,12})\\.txt$"));
    return name;
}

// The backups' names, oldest first (the stamp sorts by time).
QStringList backupNames(const QDir& dir)
{
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (backupName().match(name).hasMatch())
            names << name;
    return names;
}
} // namespace

QString backupFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/ravonel/backups"));
}

QString romVersionForName(const DeviceSettings& settings)
{
    const qsizetype mark = settings.romText.lastIndexOf(u'V');
    QString version;
    if (mark >= 0) {
        for (const QChar c : QStringView(settings.romText).sliced(mark + 1)) {
            // isDigit also accepts digits of other scripts. They end the version here, because
            // backupName would not recognise a file named with them.
            if (!(c.isDigit() && c.unicode() < 0x80) && c != u'.')
                break;
            version += c;
        }
    }
    if (version.isEmpty() || version.size() > 12)
        version = formatRomVersion(settings.romVersion).left(12);
    return version;
}

bool writeSettingsFile(const QString& path, const DeviceSettings& settings, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(settingsFileBytes(settings)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

BackupWrite writeBackup(const DeviceSettings& settings, const QDateTime& when, const QString& folder)
{
    BackupWrite result;
    const QDir dir(folder);
    result.path = dir.filePath(when.toString(stampFormat) + u'-' + romVersionForName(settings)
                               + QStringLiteral(".txt"));
    // mkpath also succeeds when the folder exists already. The path is set before this, so a
    // failure can still name the intended file.
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("the folder %1 cannot be created").arg(folder);
        return result;
    }
    if (!writeSettingsFile(result.path, settings, result.error))
        return result;
    result.written = true;
    const QStringList names = backupNames(dir);
    // The new file counts too. With 22 names and 20 kept, indexes 0 and 1 go, the two oldest. A
    // failed removal does not change the result.
    for (qsizetype i = 0; i + backupsKept < names.size(); ++i)
        QFile::remove(dir.filePath(names.at(i)));
    return result;
}

QList<BackupFile> listBackups(const QString& folder)
{
    const QDir dir(folder);
    QList<BackupFile> backups;
    const QStringList names = backupNames(dir);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        const QRegularExpressionMatch match = backupName().match(*it);
        // A stamp of the right shape that is no real time gives an invalid QDateTime, and the file
        // is still listed.
        backups.append({dir.filePath(*it), QDateTime::fromString(match.captured(1), stampFormat), match.captured(2)});
    }
    return backups;
}

} // namespace ravonel::settings

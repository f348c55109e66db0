/*
 * Writes settings to dated text files, thins out older files of the same device and lists what is
 * there, with the folder as the sole record. writeBackup() reserves a name with an empty file,
 * replaces that with header and settings, then prunes. Pruning and listing both read the folder
 * anew through backupsIn(), which takes each file's facts from its name and header line. The
 * writing and the parsing of names and headers therefore have to change together.
 */
#include "settings/backup_store.h"
#include "link/small_file.h"
#include "link/state_folder.h"
#include "link/whole_file.h"
#include "settings/settings_listing.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace ravonel::settings {

namespace {
const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QByteArray commentMark = QByteArrayLiteral("# ravonel backup:");
constexpr qint64 longestHeader = 4096;
// The highest suffix, -1000, has the four digits backupName() allows; with five, as in
// COM1-1.60-10000, the pattern would take 10000 for the ROM version.
constexpr int mostCounters = 1000;

// Both the names of old, "<stamp>-<rom>.txt", and the present ones.
const QRegularExpression& backupName()
{
    // The device group is lazy so that a counter is not mistaken for the version: in
    // 20270104-163005-COM1-1.60-2.txt it stops at COM1 and leaves 1.60 as the version, where a
    // greedy group would take COM1-1.60 and leave 2.
    static const QRegularExpression name(
        QStringLiteral("^(\\d{8}-\\d{6})-(?:(.+?)-)?([0-9.]{1,12})(?:-\\d{1,4})?\\.txt$"));
    return name;
}

QByteArray encoded(const QString& value)
{
    // Blanks, line breaks and "%" become %XX, which keeps the header on one line and lets
    // fieldOf() split it at blanks.
    return value.toUtf8().toPercentEncoding("/:+,@");
}

QString fieldOf(const QByteArray& header, QByteArrayView key)
{
    // The "=" must follow the key directly, so a longer word that merely begins with the key does
    // not match. A missing field and an empty one both give an empty string.
    for (const QByteArray& word : header.split(' '))
        if (word.startsWith(key) && word.size() > key.size() && word[key.size()] == '=')
            return QString::fromUtf8(QByteArray::fromPercentEncoding(word.mid(key.size() + 1)));
    return {};
}

BackupOperation operationNamed(const QString& name)
{
    for (const BackupOperation operation :
         {BackupOperation::BeforeReset, BackupOperation::BeforeUpdate, BackupOperation::BeforeRestore})
        if (operationName(operation) == name)
            return operation;
    return BackupOperation::Unknown;
}

QByteArray headerLine(const QDateTime& when, const BackupOrigin& origin)
{
    // The time is converted to a fixed offset because ISO text of a plain local time carries none;
    // with it the instant survives a change of time zone.
    QByteArray line = commentMark + " before=" + encoded(operationName(origin.operation))
        + " time=" + when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate).toLatin1()
        + " device=" + encoded(backupDeviceName(origin));
    if (!origin.devicePath.isEmpty())
        line += " port=" + encoded(origin.devicePath);
    return line + '\n';
}

// What one file in the folder says of itself; nothing when it is no backup.
std::optional<BackupFile> readBackup(const QDir& dir, const QString& name)
{
    const QRegularExpressionMatch match = backupName().match(name);
    if (!match.hasMatch())
        return std::nullopt;
    BackupFile backup;
    backup.path = dir.filePath(name);
    backup.romVersion = match.captured(3);
    backup.when = QDateTime::fromString(match.captured(1), stampFormat);
    const link::SmallFile file = link::readSmallFile(backup.path, longestHeader);
    // A file over longestHeader is still accepted, since just its first line is wanted.
    if (!file.regular() && file.kind != link::SmallFile::Kind::TooLarge)
        return std::nullopt;
    if (file.bytes.startsWith(commentMark)) {
        const QByteArray header = file.bytes.left(file.bytes.indexOf('\n'));
        backup.operation = operationNamed(fieldOf(header, "before"));
        backup.device = fieldOf(header, "device");
        backup.devicePath = fieldOf(header, "port");
        const QDateTime recorded = QDateTime::fromString(fieldOf(header, "time"), Qt::ISODate);
        // The recorded time wins over the name's stamp, which has no offset and is ambiguous in
        // the hour repeated when clocks go back.
        if (recorded.isValid())
            backup.when = recorded.toLocalTime();
    } else if (file.bytes.isEmpty()) {
        return std::nullopt; // a name taken by a backup still being written
    }
    // The pattern checks digits, not dates: a stamp with month 13 matches but gives no valid time.
    if (!backup.when.isValid())
        backup.when = QFileInfo(backup.path).lastModified();
    return backup;
}

QList<BackupFile> backupsIn(const QDir& dir)
{
    QList<BackupFile> backups;
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name))
        if (std::optional<BackupFile> backup = readBackup(dir, name))
            backups.append(*backup);
    std::stable_sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.when != b.when ? a.when > b.when : a.path > b.path;
    });
    return backups;
}

// Takes the first free name: "<base>.txt", else "<base>-2.txt"... The empty
// file made with O_EXCL keeps a second writer from the same name until the
// whole backup replaces it.
QString reserveName(const QDir& dir, const QString& base, QString& error)
{
    for (int counter = 1; counter <= mostCounters; ++counter) {
        const QString name = counter == 1 ? base + QStringLiteral(".txt")
                                          : QStringLiteral("%1-%2.txt").arg(base).arg(counter);
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name is worth another try. The caller tells success by error still being
        // empty, and then owns the empty file.
        if (errno != EEXIST) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return path;
        }
    }
    error = QStringLiteral("every name for it is taken");
    return dir.filePath(base + QStringLiteral(".txt"));
}

void pruneDevice(const QDir& dir, const QString& device, const QString& kept)
{
    // With backupsKept at 20, the kept file is passed over uncounted, 19 others stay, and the
    // twentieth and later ones go.
    int seen = 0;
    for (const BackupFile& backup : backupsIn(dir)) {
        if (backup.device != device || backup.path == kept)
            continue;
        // The one just written counts as one of those kept, whatever its time.
        if (++seen >= backupsKept)
            QFile::remove(backup.path);
    }
}
} // namespace

QString backupFolder()
{
    return link::stateFolder() + QStringLiteral("/backups");
}

bool backupFolderWritable(const QString& folder)
{
    QFileInfo place(folder);
    // Climbs to the nearest existing place; the second condition ends the loop at the root, whose
    // parent is itself.
    while (!place.exists() && place.absoluteFilePath() != place.absolutePath())
        place = QFileInfo(place.absolutePath());
    return place.isDir() && ::access(QFile::encodeName(place.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
}

QString romVersionForName(const DeviceSettings& settings)
{
    const qsizetype mark = settings.romText.lastIndexOf(u'V');
    QString version;
    if (mark >= 0) {
        for (const QChar c : QStringView(settings.romText).sliced(mark + 1)) {
            // isDigit() also accepts digits of other scripts, which backupName() would not match.
            if (!(c.isDigit() && c.unicode() < 0x80) && c != u'.')
                break;
            version += c;
        }
    }
    // Twelve characters is the most backupName() takes for a version; a longer name would drop out
    // of listing and pruning.
    if (version.isEmpty() || version.size() > 12)
        version = formatRomVersion(settings.romVersion).left(12);
    return version;
}

bool writeSettingsFile(const QString& path, const DeviceSettings& settings, QString& error)
{
    const link::FileWrite write = link::writeWholeFile(path, settingsFileBytes(settings));
    error = write.reason;
    return write.written;
}

QString operationName(BackupOperation operation)
{
    // These words are stored in the files; after a change, operationNamed() would read existing
    // backups as Unknown.
    switch (operation) {
    case BackupOperation::BeforeReset:
        return QStringLiteral("reset");
    case BackupOperation::BeforeUpdate:
        return QStringLiteral("update");
    case BackupOperation::BeforeRestore:
        return QStringLiteral("restore");
    case BackupOperation::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString backupDeviceName(const BackupOrigin& origin)
{
    // The result is also the key for pruning, so a device first seen by its stable name and later
    // as COM1 has two separate sets of backups.
    if (const QString stable = link::stableDeviceName(origin.devicePath); !stable.isEmpty())
        return stable;
    if (origin.comPort > 0)
        return QStringLiteral("COM%1").arg(origin.comPort);
    return link::deviceFileName(origin.devicePath);
}

BackupWrite writeBackup(const DeviceSettings& settings, const QDateTime& when, const BackupOrigin& origin,
                        const QString& folder)
{
    BackupWrite result;
    const QDir dir(folder);
    const QString device = backupDeviceName(origin);
    // The device as a file name may hold it: no "/", nothing odd.
    const QString deviceInName = device.isEmpty() ? QStringLiteral("unknown")
                                                  : QString::fromLatin1(device.toUtf8().toPercentEncoding("+,:=@"));
    const QString base = when.toString(stampFormat) + u'-' + deviceInName + u'-' + romVersionForName(settings);
    result.path = dir.filePath(base + QStringLiteral(".txt"));
    // The added "/" keeps a sibling whose name merely begins like the state folder's from counting
    // as inside it.
    const bool inStateFolder = QDir::cleanPath(folder).startsWith(link::stateFolder() + u'/');
    if ((inStateFolder && !link::prepareStateFolder(&result.error)) || !link::makePrivateFolder(folder, &result.error))
        return result;
    result.path = reserveName(dir, base, result.error);
    if (!result.error.isEmpty())
        return result;
    const link::FileWrite write = link::writeWholeFile(result.path, headerLine(when, origin) + settingsFileBytes(settings));
    if (!write.written) {
        result.error = write.reason;
        QFile::remove(result.path); // the empty file that held the name
        return result;
    }
    result.written = true;
    // Pruning waits for a successful write, so a failed one costs no older backup.
    pruneDevice(dir, device, result.path);
    return result;
}

QList<BackupFile> listBackups(const QString& folder)
{
    // A folder that does not exist gives an empty list, not an error.
    link::tightenStateFolder();
    return backupsIn(QDir(folder));
}

} // namespace ravonel::settings

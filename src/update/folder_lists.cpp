/*
 * Offers three list widgets for walking the file system: mounted volumes, the directory tree
 * around one path, and the files there that match a pattern. Nothing here connects them to each
 * other: a choice leaves as driveChosen or pathChanged, and a new path comes in through setPath or
 * showDriveOf. Both setPath methods make the path absolute and refuse a directory that cannot be
 * listed before they change any state, then rebuild their entries from disk.
 */
#include "update/folder_lists.h"
#include <QDir>
#include <QFileIconProvider>
#include <QSignalBlocker>
#include <QStorageInfo>

namespace ravonel::update {

namespace {
constexpr int indentPerLevel = 2;
constexpr int pathRole = Qt::UserRole;

// A volume at /media/usb named DATA shows as "/media/usb  [DATA]"; one without a name, or named
// like its root, shows the root alone.
QString volumeLabel(const QStorageInfo& volume)
{
    const QString root = QDir::toNativeSeparators(volume.rootPath());
    const QString name = volume.name();
    return name.isEmpty() || name == root ? root : root + QStringLiteral("  [") + name + QLatin1Char(']');
}

// The visible text may start with indentation, so screen readers get the bare name separately.
QListWidgetItem* entryWithAccessibleName(const QString& text, const QString& name)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::AccessibleTextRole, name);
    return item;
}
} // namespace

bool isListableDirectory(const QString& path)
{
    const QFileInfo info(path);
    // On a directory the execute permission is the right to enter it; without it the names could
    // be read but not the entries behind them.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    const QStorageInfo current(QDir::currentPath());
    // The working directory's volume can be absent from the mounted list; adding it lets
    // showDriveOf find it.
    if (current.isValid() && !volumes.contains(current))
        volumes.append(current);
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& volume : std::as_const(volumes)) {
        if (volume.isValid())
            addItem(volumeLabel(volume), volume.rootPath());
    }
    // activated fires on the user's choice and not on setCurrentIndex, so showDriveOf does not set
    // off driveChosen.
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT driveChosen(itemData(index).toString()); });
}

void DriveList::showDriveOf(const QString& path)
{
    const int index = findData(QStorageInfo(path).rootPath());
    if (index >= 0)
        setCurrentIndex(index);
}

QString DriveList::drive() const
{
    return currentData().toString();
}

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // setPath clears the list and so deletes item; the signal therefore takes its argument
        // from path_.
        if (setPath(item->data(pathRole).toString()))
            Q_EMIT pathChanged(path_);
    });
}

bool DirectoryList::setPath(const QString& path)
{
    const QString absolute = QDir(path).absolutePath();
    if (!isListableDirectory(absolute))
        return false;
    path_ = absolute;
    clear();
    const QFileIconProvider icons;
    // The chain from the root down to the current directory.
    QStringList chain;
    // Climbing from /usr/share with prepend yields "/", "/usr", "/usr/share". The loop ends at the
    // root or where the parent cannot be entered.
    for (QDir dir(absolute);; ) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& step : std::as_const(chain)) {
        const QString name = QDir(step).isRoot() ? QDir::toNativeSeparators(step) : QFileInfo(step).fileName();
        QListWidgetItem* item =
            entryWithAccessibleName(QString(depth * indentPerLevel, QLatin1Char(' ')) + name, name);
        item->setIcon(icons.icon(QFileIconProvider::Folder));
        item->setData(pathRole, step);
        addItem(item);
        ++depth;
    }
    // This must come before the subdirectories are added, while the last row is still the current
    // directory.
    setCurrentRow(count() - 1);
    const QFileInfoList subdirectories =
        QDir(absolute).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // depth now equals the chain's length: below /usr/share it is 3, so these names get six
    // spaces.
    for (const QFileInfo& sub : subdirectories) {
        QListWidgetItem* item =
            entryWithAccessibleName(QString(depth * indentPerLevel, QLatin1Char(' ')) + sub.fileName(), sub.fileName());
        item->setIcon(icons.icon(QFileIconProvider::Folder));
        item->setData(pathRole, sub.absoluteFilePath());
        addItem(item);
    }
    return true;
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

bool FileList::setPath(const QString& path)
{
    const QString absolute = QDir(path).absolutePath();
    if (!isListableDirectory(absolute))
        return false;
    path_ = absolute;
    refresh();
    return true;
}

void FileList::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

QListWidgetItem* FileList::entry(const QString& name) const
{
    for (int row = 0; row < count(); ++row) {
        // This comparison heeds case, although the pattern match does not.
        if (item(row)->text() == name)
            return item(row);
    }
    return nullptr;
}

void FileList::refresh()
{
    const QSignalBlocker quiet(this); // rebuilding the list is no choice of the user
    clear();
    if (path_.isEmpty())
        return;
    // A blank pattern lists every file. The text is passed as one wildcard, so spaces inside it do
    // not separate several patterns.
    const QString filter = pattern_.trimmed().isEmpty() ? QStringLiteral("*") : pattern_.trimmed();
    const QStringList names = QDir(path_).entryList({filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        addItem(entryWithAccessibleName(name, name));
}

} // namespace ravonel::update

#pragma once
#include <QComboBox>
#include <QListWidget>

namespace ravonel::update {

// The mounted volumes, the platform's drives: each entry shows the volume's
// root path (and its name when it has one) and holds the root path as data.
class DriveList final : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // Selects the volume that holds path, without a change notification.
    void showDriveOf(const QString& path);
    QString drive() const;

Q_SIGNALS:
    // The user chose another volume.
    void driveChosen(const QString& rootPath);
};

// The directory list: the chain of directories from the root down to the
// current one, then the current one's subdirectories, each indented by its
// depth. Activating an entry (double click or Enter) makes it current.
class DirectoryList final : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);
    // False, leaving everything as it was, when the directory cannot be listed.
    bool setPath(const QString& path);
    QString path() const { return path_; }

Q_SIGNALS:
    void pathChanged(const QString& path);

private:
    QString path_;
};

// The names of the regular files in a directory that match a pattern,
// without regard to case, in name order.
class FileList final : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    bool setPath(const QString& path);
    void setPattern(const QString& pattern);
    QString path() const { return path_; }
    QString pattern() const { return pattern_; }
    // The entry with this name, or null.
    QListWidgetItem* entry(const QString& name) const;

private:
    void refresh();

    QString path_;
    QString pattern_;
};

// A directory that can be listed: it exists and may be read and entered.
bool isListableDirectory(const QString& path);

} // namespace ravonel::update

#pragma once
#include <QByteArray>
#include <QString>

namespace ravonel::link {

// What writing a whole file came to; reason says why it was not written,
// for the one warning that names path and reason.
struct FileWrite {
    bool written = false;
    QString path;
    QString reason;
};

// Writes content as the whole of path (QSaveFile): committed only when
// every write and the flush succeeded, else no trace of it is left and the
// old file, if any, stays as it was. Never written through a symbolic link
// (refused) or into anything but a regular file. A new file is 0600; an
// existing one keeps its mode. The folder must exist.
FileWrite writeWholeFile(const QString& path, QByteArrayView content);

// Creates folder and its missing parents 0700; an existing folder that
// this user owns loses its group and other permissions. False with the
// reason when it is not a folder or cannot be made.
bool makePrivateFolder(const QString& folder, QString* reason);

} // namespace ravonel::link

/*
 * Loads an update file into memory, sorting each way it can fail into an ImageProblem, and words
 * those problems in English.
 */
#include "update/firmware_image.h"
#include <QFile>
#include <QFileInfo>

namespace ravonel::update {

FirmwareImage loadFirmwareImage(const QString& path)
{
    FirmwareImage image;
    const QFileInfo info(path);
    // QFileInfo follows symbolic links, so a link whose target is gone counts as missing.
    if (path.isEmpty() || !info.exists()) {
        image.problem = ImageProblem::Missing;
        return image;
    }
    // Opening a pipe or a device could block or read for ever.
    if (!info.isFile()) {
        image.problem = ImageProblem::NotRegularFile;
        return image;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        image.problem = ImageProblem::Unreadable;
        return image;
    }
    image.bytes = file.readAll();
    // readAll() gives back what it got even after a read error, so the error is asked for
    // separately; part of an image must not be sent.
    if (file.error() != QFileDevice::NoError) {
        image.bytes.clear();
        image.problem = ImageProblem::Unreadable;
    } else if (image.bytes.isEmpty()) {
        image.problem = ImageProblem::Empty;
    }
    return image;
}

QString describeImageProblem(ImageProblem problem)
{
    switch (problem) {
    case ImageProblem::None:
        return QStringLiteral("the file can be sent");
    case ImageProblem::Missing:
        return QStringLiteral("the file does not exist");
    case ImageProblem::NotRegularFile:
        return QStringLiteral("it is not a regular file");
    case ImageProblem::Unreadable:
        return QStringLiteral("the file cannot be read");
    case ImageProblem::Empty:
        return QStringLiteral("the file is empty");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace ravonel::update

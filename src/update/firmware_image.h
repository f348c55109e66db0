#pragma once
#include <QByteArray>
#include <QString>

namespace ravonel::update {

// Why an update file cannot be sent.
enum class ImageProblem { None, Missing, NotRegularFile, Unreadable, Empty };

// The whole update file, read into memory before anything goes to the
// adapter: what is sent is this copy, whatever happens to the file later.
struct FirmwareImage {
    QByteArray bytes;
    ImageProblem problem = ImageProblem::None;

    bool ok() const { return problem == ImageProblem::None; }
};

// Reads the file at path. Only a regular, readable, non-empty file gives an
// image; anything else (a directory, a device, a pipe) is refused without
// being opened.
FirmwareImage loadFirmwareImage(const QString& path);

// A sentence for the command line, in English.
QString describeImageProblem(ImageProblem problem);

} // namespace ravonel::update

#pragma once
#include <QByteArray>
#include <QString>

namespace ravonel::update {

// Why an update file cannot be sent.
enum class ImageProblem {
    None,
    Missing,
    NotRegularFile,
    Unreadable,
    Empty,
    SettingsFile, // KEY=VALUE lines that "ravonelctl apply" would take
    PlainText,    // printable text from its first byte to its last
};

// The whole update file, read into memory before anything goes to the
// adapter: what is sent is this copy, whatever happens to the file later.
struct FirmwareImage {
    QByteArray bytes;
    QByteArray sha256; // lower-case hexadecimal, of bytes
    ImageProblem problem = ImageProblem::None;

    bool ok() const { return problem == ImageProblem::None; }
};

// Reads the file at path. Only a regular, readable, non-empty file gives an
// image; anything else (a directory, a device, a pipe) is refused without
// being opened. A file that is certainly no firmware (a settings file, or
// text throughout) is refused too: a real image is binary.
FirmwareImage loadFirmwareImage(const QString& path);

// What the bytes certainly are when they are no firmware image, else None.
ImageProblem nonImageProblem(const QByteArray& bytes);

// The digest as given on a command line (any case, blanks around it):
// lower-case hexadecimal, or empty when it is not 64 hexadecimal digits.
QByteArray normalisedSha256(const QString& given);

// The number of 512-byte blocks the image goes out in.
qint64 blockCount(qint64 bytes);

// A sentence for the command line, in English.
QString describeImageProblem(ImageProblem problem);

} // namespace ravonel::update

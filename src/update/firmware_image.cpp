/*
 * Loads a file chosen as firmware and rules out what is plainly something else.
 * loadFirmwareImage() checks the path, reads the bytes, hashes them and passes them to
 * nonImageProblem(), which looks for a settings file and then for plain text. The bytes are kept
 * only when no problem was found.
 */
#include "update/firmware_image.h"
#include "settings/settings_file.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace ravonel::update {

namespace {
constexpr qint64 blockBytes = 512;

// Tab, line feed, form feed, carriage return and the printable characters
// of UTF-8 text; a NUL, another control byte or a broken UTF-8 sequence
// makes the bytes binary.
bool textThroughout(const QByteArray& bytes)
{
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control bytes,
        // so UTF-8 text would pass for binary.
        const auto c = static_cast<unsigned char>(byte);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || c == 0x7f)
            return false;
    }
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError() && !decoded.contains(QChar::ReplacementCharacter);
}
} // namespace

ImageProblem nonImageProblem(const QByteArray& bytes)
{
    settings::SettingsFile file;
    settings::FileProblem problem;
    // Tested before plain text, since a settings file can be text throughout and would then get
    // the less exact answer.
    if (settings::readSettingsFile(bytes, file, problem))
        return ImageProblem::SettingsFile;
    if (textThroughout(bytes))
        return ImageProblem::PlainText;
    return ImageProblem::None;
}

FirmwareImage loadFirmwareImage(const QString& path)
{
    FirmwareImage image;
    const QFileInfo info(path);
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
    // readAll() has no failure result of its own, so only error() reveals a read that broke off
    // part way.
    if (file.error() != QFileDevice::NoError) {
        image.bytes.clear();
        image.problem = ImageProblem::Unreadable;
        return image;
    }
    // Must come before nonImageProblem(): no bytes at all would pass textThroughout() and be
    // reported as plain text.
    if (image.bytes.isEmpty()) {
        image.problem = ImageProblem::Empty;
        return image;
    }
    // The digest stays set even when the bytes are dropped below.
    image.sha256 = QCryptographicHash::hash(image.bytes, QCryptographicHash::Sha256).toHex();
    image.problem = nonImageProblem(image.bytes);
    if (!image.ok())
        image.bytes.clear();
    return image;
}

// Gives 64 lower-case hex digits, the same form as FirmwareImage's sha256, whatever the case or
// outer spaces of the input; anything else gives an empty array.
QByteArray normalisedSha256(const QString& given)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    const QString digest = given.trimmed().toLower();
    return hex.match(digest).hasMatch() ? digest.toLatin1() : QByteArray();
}

qint64 blockCount(qint64 bytes)
{
    // Rounds up, so a partly filled last block counts: 512 bytes give 1, 513 give 2, and 0 gives
    // 0.
    return (bytes + blockBytes - 1) / blockBytes;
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
    case ImageProblem::SettingsFile:
        return QStringLiteral("it is a settings file (KEY=VALUE lines for apply), not a firmware image");
    case ImageProblem::PlainText:
        return QStringLiteral("it is plain text throughout, not a firmware image (an image is binary)");
    }
    return {};
}

} // namespace ravonel::update

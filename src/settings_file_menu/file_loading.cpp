/*
 * Takes a settings file from a path to parsed settings, or to an editable record. The kind and
 * size of the file are checked before it is opened, then its bytes go to the settings parser. A
 * failed step fills the problem and returns false, so the caller has a fault to report.
 */
#include "settings_file_menu/file_loading.h"
#include <QFile>
#include <QFileInfo>

namespace ravonel::settings_file_menu {

namespace {
// Far more than any listing "read" prints (about 4 KiB).
constexpr qint64 largestFile = 1024 * 1024;
} // namespace

bool loadSettingsFile(const QString& path, settings::SettingsFile& file, settings::FileProblem& problem)
{
    // A FIFO or a device could keep the reader waiting: only a regular file is read.
    const QFileInfo info(path);
    if (!info.isFile()) {
        problem = {.message = info.exists() ? QStringLiteral("not a regular file") : QStringLiteral("no such file"),
                   .fault = info.exists() ? settings::FileFault::NotAFile : settings::FileFault::Missing};
        return false;
    }
    if (info.size() > largestFile) {
        problem = {.message = QStringLiteral("larger than 1 MiB; a settings file is about 4 KB"),
                   .fault = settings::FileFault::TooLarge};
        return false;
    }
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        problem = {.message = input.errorString(), .fault = settings::FileFault::Unreadable};
        return false;
    }
    // Asks for one byte more than the limit, since the file may have grown after its size was
    // looked up: 1048576 bytes pass, while a longer file fills the extra byte and is refused.
    const QByteArray content = input.read(largestFile + 1);
    if (content.size() > largestFile) {
        problem = {.message = QStringLiteral("larger than 1 MiB; a settings file is about 4 KB"),
                   .fault = settings::FileFault::TooLarge};
        return false;
    }
    return settings::readSettingsFile(content, file, problem);
}

bool loadEditableFile(const QString& path, settings::DeviceSettings& record, settings::FileProblem& problem)
{
    settings::SettingsFile file;
    // The record is not built when loading fails, so the problem stays the one that loading set.
    return loadSettingsFile(path, file, problem) && settings::recordOfFile(file, record, problem);
}

} // namespace ravonel::settings_file_menu

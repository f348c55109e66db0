/*
 * Keeps the adapter's stored state as one JSON object; the reader and the writer mirror each other
 * over the keys registers and firmware. Reading ends as Missing, Invalid or Loaded, and a state is
 * handed out with Loaded alone. Writing replaces the file as a whole, so a reader meets the old
 * content or the new, not a mixture.
 */
#include "emulator/state_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace ravonel::emulator {

namespace {

StateFileRead invalid(const QString& error)
{
    StateFileRead read;
    read.status = StateFileRead::Status::Invalid;
    read.error = error;
    return read;
}

} // namespace

StateFileRead readStateFile(const QString& path)
{
    QFile file(path);
    // A file that is not there is no error: the default-built result says Missing and holds an
    // empty state.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return invalid(file.errorString());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Broken JSON gives a null document and a parser message; a text such as [1] parses well but
    // is no object, so it needs a message of its own.
    if (!document.isObject())
        return invalid(parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                    : QStringLiteral("not a JSON object"));
    StateFileRead read;
    read.status = StateFileRead::Status::Loaded;
    const QJsonObject registers = document.object().value(QLatin1String("registers")).toObject();
    for (auto it = registers.begin(); it != registers.end(); ++it) {
        // One value of another type, such as 1 in place of "1", rejects the whole file; registers
        // already taken are dropped, because invalid starts from a fresh result.
        if (!it.value().isString())
            return invalid(QStringLiteral("register %1 is not a string").arg(it.key()));
        read.state.registers.insert(it.key().toLatin1(), it.value().toString().toLatin1());
    }
    const QJsonObject firmware = document.object().value(QLatin1String("firmware")).toObject();
    // Without this key romText stays unset, which is different from a stored empty text.
    if (firmware.contains(QLatin1String("romText")))
        read.state.romText = firmware.value(QLatin1String("romText")).toString().toLatin1();
    read.state.firmwareIncomplete = firmware.value(QLatin1String("incomplete")).toBool();
    return read;
}

bool writeStateFile(const QString& path, const StoredState& state)
{
    QJsonObject registers;
    for (auto it = state.registers.cbegin(); it != state.registers.cend(); ++it)
        registers.insert(QString::fromLatin1(it.key()), QString::fromLatin1(it.value()));
    QJsonObject root;
    root.insert(QLatin1String("registers"), registers);
    // The incomplete flag is written only together with a ROM text.
    if (state.romText) {
        QJsonObject firmware;
        firmware.insert(QLatin1String("romText"), QString::fromLatin1(*state.romText));
        firmware.insert(QLatin1String("incomplete"), state.firmwareIncomplete);
        root.insert(QLatin1String("firmware"), firmware);
    }
    // The bytes go to a temporary file that commit renames to path. After a failed write commit
    // gives false and the old file stays, so write needs no check of its own.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson());
    return file.commit();
}

} // namespace ravonel::emulator

/*
 * Turns adapter data into JSON values and keeps the process-wide record from which a command's
 * closing document is built. Messages add to one static Said as they go out, commands add keys
 * through commandResult, and commandDocument merges both with the command name and exit code.
 * Documents leave through writeJson, which marks the record as written, so a later finishDocument
 * adds nothing.
 */
#include "cli/json_output.h"
#include "cli/standard_output.h"
#include "display/adapter_text.h"
#include "settings/read_plan.h"
#include "settings/settings_listing.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <QRegularExpression>

namespace ravonel::cli {

QJsonValue jsonOfText(const QString& adapterText)
{
    QString text;
    text.reserve(adapterText.size());
    for (const QChar c : adapterText)
        text += c.unicode() < 0x80 ? c : display::displayCharOf(c);
    return text;
}

QJsonValue jsonOfValue(const settings::RegisterValue& value)
{
    if (const auto* number = std::get_if<qint16>(&value))
        return *number;
    if (const auto* text = std::get_if<QString>(&value))
        return jsonOfText(*text);
    // std::get throws for any other alternative, so a type added to RegisterValue needs its own
    // branch above this line.
    const auto& pair = std::get<settings::AddressPair>(value);
    return QJsonObject{{QStringLiteral("address"), jsonOfText(pair.address)},
                       {QStringLiteral("subaddress"), jsonOfText(pair.subaddress)}};
}

QJsonValue jsonOfAmount(const QString& amount)
{
    // Longer numbers would lose digits as a JSON number (a double).
    static const QRegularExpression plainNumber(QStringLiteral("^[0-9]{1,15}(\\.[0-9]{1,6})?$"));
    // "12.50" matches and becomes 12.5; a sign, a comma, an empty text or sixteen digits before
    // the point do not match and stay text.
    if (plainNumber.match(amount).hasMatch())
        return amount.toDouble();
    return jsonOfText(amount);
}

QJsonObject jsonOfSettings(const settings::DeviceSettings& settings)
{
    QJsonObject object{
        {QStringLiteral("romText"), jsonOfText(settings.romText)},
        // 1.6, not the 1.60000002384 of the single-precision number.
        {QStringLiteral("romVersion"), settings::formatRomVersion(settings.romVersion).toDouble()},
        {QStringLiteral("productName"), jsonOfText(settings.productName)},
    };
    // The read order decides only which registers are inserted, not where they appear: QJsonObject
    // keeps its keys sorted.
    for (const settings::SettingKey& key : settings::entriesInReadOrder(settings.romVersion))
        object.insert(settings::registerName(key), jsonOfValue(settings::entryValue(settings, key)));
    return object;
}

namespace {
// One command per process: what it said and what it adds to its document.
struct Said {
    // Null means that no error was said yet; recordError tests for it.
    QJsonValue error = QJsonValue::Null;
    QJsonArray messages;
    QJsonObject result;
    bool written = false;
};

Said& said()
{
    static Said state;
    return state;
}

void say(const QString& text)
{
    std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(text));
    said().messages.append(text);
}
} // namespace

bool writeJson(const QJsonObject& document)
{
    QJsonObject versioned = document;
    versioned.insert(QStringLiteral("format"), jsonFormat);
    // Set before the outcome of the write is known: after a failed or partial write,
    // finishDocument must not send a second document behind it.
    said().written = true;
    return writeOut(QJsonDocument(versioned).toJson(QJsonDocument::Indented));
}

void recordError(const QString& text)
{
    // Only the first error is kept here. After "a" and then "b", "error" is "a" and "messages"
    // holds both.
    if (said().error.isNull())
        said().error = text;
    said().messages.append(text);
}

void recordMessage(const QString& text)
{
    said().messages.append(text);
}

void sayError(const QString& text)
{
    std::fprintf(stderr, "ravonelctl: %s\n", qPrintable(text));
    recordError(text);
}

void sayWarning(const QString& text)
{
    say(text);
}

QJsonObject& commandResult()
{
    return said().result;
}

bool documentWritten()
{
    return said().written;
}

QJsonObject commandDocument(const QString& command, int exitCode)
{
    // The fixed keys go into the copy after the command's own, so they replace any key of the same
    // name from commandResult.
    QJsonObject document = said().result;
    document.insert(QStringLiteral("command"), command.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(command));
    document.insert(QStringLiteral("exitCode"), exitCode);
    document.insert(QStringLiteral("error"), said().error);
    document.insert(QStringLiteral("messages"), said().messages);
    return document;
}

void finishDocument(const QString& command, int exitCode)
{
    if (!documentWritten())
        writeJson(commandDocument(command, exitCode));
}

} // namespace ravonel::cli

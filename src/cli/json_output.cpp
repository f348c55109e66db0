#include "cli/json_output.h"
#include "cli/standard_output.h"
#include "display/adapter_text.h"
#include "settings/read_plan.h"
#include "settings/settings_listing.h"
#include <QJsonDocument>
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
    const auto& pair = std::get<settings::AddressPair>(value);
    return QJsonObject{{QStringLiteral("address"), jsonOfText(pair.address)},
                       {QStringLiteral("subaddress"), jsonOfText(pair.subaddress)}};
}

QJsonValue jsonOfAmount(const QString& amount)
{
    // Longer numbers would lose digits as a JSON number (a double).
    static const QRegularExpression plainNumber(QStringLiteral("^[0-9]{1,15}(\\.[0-9]{1,6})?$"));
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
    for (const settings::SettingKey& key : settings::entriesInReadOrder(settings.romVersion))
        object.insert(settings::registerName(key), jsonOfValue(settings::entryValue(settings, key)));
    return object;
}

bool writeJson(const QJsonObject& document)
{
    QJsonObject versioned = document;
    versioned.insert(QStringLiteral("format"), jsonFormat);
    return writeOut(QJsonDocument(versioned).toJson(QJsonDocument::Indented));
}

} // namespace ravonel::cli

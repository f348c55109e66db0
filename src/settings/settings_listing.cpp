/*
 * Turns a settings record into KEY=VALUE text and single values into their one-line form and back.
 * listSettings builds the lines, passing texts through escapeValue so that a line break inside a
 * value cannot split its line; settingsFileBytes then encodes and ends each line. No state is kept
 * between calls.
 */
#include "settings/settings_listing.h"
#include "settings/read_plan.h"
#include <charconv>

namespace ravonel::settings {

QString escapeValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        // The backslash is escaped too, otherwise a literal backslash followed by "n" would read
        // back as LF.
        if (c == u'\\')
            escaped += QLatin1String("\\\\");
        else if (c == u'\r')
            escaped += QLatin1String("\\r");
        else if (c == u'\n')
            escaped += QLatin1String("\\n");
        else
            escaped += c;
    }
    return escaped;
}

QString listedValue(const RegisterValue& value)
{
    if (const auto* number = std::get_if<qint16>(&value))
        return QString::number(*number);
    if (const auto* text = std::get_if<QString>(&value))
        return escapeValue(*text);
    // std::get throws if the value holds neither a number, a text nor an AddressPair, so a new
    // kind of value needs its own branch above.
    const auto& pair = std::get<AddressPair>(value);
    return pair.subaddress.isEmpty() ? escapeValue(pair.address)
                                     : escapeValue(pair.address) + u'/' + escapeValue(pair.subaddress);
}

std::optional<QString> unescapeValue(QStringView escaped)
{
    QString value;
    value.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != u'\\') {
            value += escaped[i];
            continue;
        }
        // Steps onto the character behind the backslash; a text that ends in a lone backslash
        // gives nothing.
        if (++i == escaped.size())
            return std::nullopt;
        if (escaped[i] == u'\\')
            value += u'\\';
        else if (escaped[i] == u'r')
            value += u'\r';
        else if (escaped[i] == u'n')
            value += u'\n';
        else
            return std::nullopt;
    }
    return value;
}

QString formatRomVersion(float version)
{
    char buffer[64];
    // Without a precision, to_chars picks the shortest digits for a float: 1.1f gives "1.1", not
    // 1.10000002. It writes no terminating null, hence the explicit length below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, version);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QStringList listSettings(const DeviceSettings& settings)
{
    QStringList lines{QStringLiteral("romText=") + escapeValue(settings.romText),
                      QStringLiteral("romVersion=") + formatRomVersion(settings.romVersion),
                      QStringLiteral("productName=") + escapeValue(settings.productName)};
    for (const SettingKey& key : entriesInReadOrder(settings.romVersion)) {
        const QString name = registerName(key);
        if (const auto* n = std::get_if<NumberKey>(&key)) {
            lines << name + u'=' + QString::number(settings.number(*n));
        } else if (const auto* t = std::get_if<TextKey>(&key)) {
            lines << name + u'=' + escapeValue(settings.text(*t));
        } else {
            // Both lines are written even when the subaddress is empty, because readSettingsFile
            // demands the two together.
            const AddressPair& pair = settings.address(std::get<AddressKey>(key));
            lines << name + QStringLiteral(".address=") + escapeValue(pair.address)
                  << name + QStringLiteral(".subaddress=") + escapeValue(pair.subaddress);
        }
    }
    return lines;
}

QByteArray settingsFileBytes(const DeviceSettings& settings)
{
    QByteArray bytes;
    for (const QString& line : listSettings(settings))
        bytes += line.toLatin1() + '\n';
    return bytes;
}

} // namespace ravonel::settings

#pragma once
#include "settings/register_catalogue.h"
#include <QStringList>
#include <optional>

namespace ravonel::settings {

// The record as KEY=VALUE lines in read order: romText, romVersion,
// productName, then every register the ROM version has. An address pair
// gives KEY.address= and KEY.subaddress=. CR, LF and backslash inside a
// value are written as \r, \n and \\.
QStringList listSettings(const DeviceSettings& settings);
// The listing as a settings file holds it: each line in Latin-1 (values
// byte for byte as the adapter sent them), ended by LF. What "ravonelctl
// read" prints, a backup and a saved file hold.
QByteArray settingsFileBytes(const DeviceSettings& settings);

QString escapeValue(const QString& value);
// A value as one line shows it: a number in decimal, a text escaped, an
// address pair as address, "/" and subaddress (the address alone when the
// subaddress is empty).
QString listedValue(const RegisterValue& value);
// The reverse of escapeValue; nothing when a backslash is followed by
// anything but a backslash, "r" or "n".
std::optional<QString> unescapeValue(QStringView escaped);
// The shortest text that reads back as the same single-precision number.
QString formatRomVersion(float version);

} // namespace ravonel::settings

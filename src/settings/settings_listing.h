#pragma once
#include "settings/device_settings.h"
#include <QStringList>
#include <optional>

namespace ravonel::settings {

// The record as KEY=VALUE lines in read order: romText, romVersion,
// productName, then every register the ROM version has. An address pair
// gives KEY.address= and KEY.subaddress=. CR, LF and backslash inside a
// value are written as \r, \n and \\.
QStringList listSettings(const DeviceSettings& settings);

QString escapeValue(const QString& value);
// The reverse of escapeValue; nothing when a backslash is followed by
// anything but a backslash, "r" or "n".
std::optional<QString> unescapeValue(QStringView escaped);
// The shortest text that reads back as the same single-precision number.
QString formatRomVersion(float version);

} // namespace ravonel::settings

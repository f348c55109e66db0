#pragma once
#include "settings/register_catalogue.h"
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// --json: a command's result as one JSON document on standard output. Keys
// are those of the KEY=VALUE form, numbers are JSON numbers, an address
// register is {"address": ..., "subaddress": ...}.
namespace ravonel::cli {

// An adapter text as a JSON string: ASCII as it is (control characters
// included, escaped by JSON), 0xA1 to 0xDF as half-width katakana and any
// other byte as U+FFFD, as the program's screens show its texts.
QJsonValue jsonOfText(const QString& adapterText);

// A register value: a number, a text, or an address object.
QJsonValue jsonOfValue(const settings::RegisterValue& value);

// An amount as the adapter sent it: a number when it is a plain decimal
// number ("000120" gives 120), otherwise the text.
QJsonValue jsonOfAmount(const QString& amount);

// The record as "read" lists it: romText, romVersion, productName and every
// register the ROM version has.
QJsonObject jsonOfSettings(const settings::DeviceSettings& settings);

// The number every document carries as "format". It changes only when a
// key is removed or renamed or a value changes its type or meaning; new keys
// may come without it (the manual page promises so).
constexpr int jsonFormat = 1;

// Writes the document with its "format", indented, to standard output; false (with a message
// on standard error) when that failed.
bool writeJson(const QJsonObject& document);

} // namespace ravonel::cli

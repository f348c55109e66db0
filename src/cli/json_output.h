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

// Under --json standard output carries exactly one document whatever the
// exit code, and every message for a person stays on standard error. A
// command that has a document of its own writes it with writeJson; any other
// fills commandResult() as it goes, and runCommand writes the command
// document once the command returns (commandDocument()):
//   {"format": 1, "command": "apply", "exitCode": 1,
//    "error": "the first error said, or null",
//    "messages": ["every line said on standard error, in order"], ...result}
// The same document tells a refused command line (exit 2, "command" null
// when none was recognised).

// "ravonelctl: TEXT" on standard error; the first error becomes the
// document's "error", and every line joins its "messages".
void sayError(const QString& text);
void sayWarning(const QString& text);
// The error of a document whose human message went out another way.
void recordError(const QString& text);
// The same for a message that is no error (a warning).
void recordMessage(const QString& text);

// What the command adds to its document: "written", "failed", "undone"...
QJsonObject& commandResult();

// True once a document went out (writeJson or the command document).
bool documentWritten();

// The command document as described above.
QJsonObject commandDocument(const QString& command, int exitCode);

// Writes the command document unless one went out; for runCommand, a
// refused command line, and a command about to end by a signal.
void finishDocument(const QString& command, int exitCode);

} // namespace ravonel::cli

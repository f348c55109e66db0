#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>

// The history of firmware updates and resets, by either program:
// $XDG_STATE_HOME/ravonel/history.jsonl, one JSON object a line, oldest
// first. Two programs may add to it at once: each line goes in one write()
// of a file opened for appending, under an exclusive flock, so lines are
// never lost or mixed. The file is private (0600), never followed through a
// symbolic link, and trimmed to the newest historyEntriesKept entries once
// it holds twice as many.
namespace ravonel::link {

inline constexpr int historyEntriesKept = 1000;

QString historyPath();

// The fields every entry starts with: "time" (UTC, ISO 8601), "program",
// "what" ("update" or "reset"), "com" ("COM1"), "device" and, when the
// device has a /dev/serial/by-id name, "deviceById".
QJsonObject historyEntry(const QString& what, const QString& program, int com, const QString& device);

// Adds the entry as one line; false with the reason when it could not be
// kept (the caller warns; the command's outcome stands).
bool appendHistory(const QJsonObject& entry, QString* error = nullptr);

// The entries, oldest first; lines that are no JSON object are left out.
// Reads at most the newest 16 MiB; never waits on a FIFO or a lock for long.
QList<QJsonObject> readHistory(QString* error = nullptr);

} // namespace ravonel::link

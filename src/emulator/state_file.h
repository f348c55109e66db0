#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace ravonel::emulator {

// What the adapter's non-volatile memory holds.
struct StoredState {
    QMap<QByteArray, QByteArray> registers; // in query form; empty when never stored
    std::optional<QByteArray> romText;      // set once a firmware download has ended
    bool firmwareIncomplete = false;
};

struct StateFileRead {
    enum class Status { Loaded, Missing, Invalid };
    Status status = Status::Missing;
    StoredState state;
    QString error; // Invalid: what is wrong with the file
};

// JSON: {"registers": {"$D2": "1", ...}, "firmware": {"romText": "...", "incomplete": false}}.
// Texts are 8-bit bytes, kept as Latin-1 in the JSON strings.
StateFileRead readStateFile(const QString& path);
bool writeStateFile(const QString& path, const StoredState& state);

} // namespace ravonel::emulator

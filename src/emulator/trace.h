#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace ravonel::emulator {

struct TraceEntry {
    enum class Kind {
        Command, // a command line received, without its CR; number: the line speed
        Sent,    // bytes sent to the program (echo, replies, the interrupting byte)
        Ignored, // bytes received at a line speed the adapter does not listen at; number: that speed
        Speed,   // the line speed changed; number: the new speed
        Image,   // firmware image bytes received; number: how many
        Event,   // a change of the adapter's mode, described by data
    };
    qint64 micros = 0; // since the adapter started
    Kind kind = Kind::Event;
    QByteArray data;
    qint64 number = 0;
};

// One line of the trace file: seconds since start, kind, then the data
// escaped (see escapeBytes) or the number.
QByteArray traceLine(const TraceEntry& entry);

// The trace in memory, copied to a file as it grows. Not thread-safe: the
// adapter guards it.
class TraceRecorder {
public:
    // False when the file cannot be opened; an empty path keeps no file.
    bool openFile(const QString& path);
    void append(TraceEntry entry);
    const QList<TraceEntry>& entries() const { return entries_; }

private:
    QList<TraceEntry> entries_;
    QFile file_;
};

} // namespace ravonel::emulator

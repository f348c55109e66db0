/*
 * Turns trace entries into text lines and records them: append writes the line to the file, if
 * openFile opened one, and then keeps the entry in memory.
 */
#include "emulator/trace.h"

#include "emulator/escape.h"

namespace ravonel::emulator {

namespace {

const char* kindName(TraceEntry::Kind kind)
{
    switch (kind) {
    case TraceEntry::Kind::Command: return "command";
    case TraceEntry::Kind::Sent: return "sent";
    case TraceEntry::Kind::Ignored: return "ignored";
    case TraceEntry::Kind::Speed: return "speed";
    case TraceEntry::Kind::Image: return "image";
    case TraceEntry::Kind::Event: return "event";
    }
    return "?";
}

} // namespace

QByteArray traceLine(const TraceEntry& entry)
{
    // Six decimals keep every microsecond: 1500000 gives 1.500000, so a change to 9600 reads
    // "1.500000 speed 9600".
    QByteArray line = QByteArray::number(entry.micros / 1e6, 'f', 6) + ' ' + kindName(entry.kind);
    switch (entry.kind) {
    case TraceEntry::Kind::Speed:
    case TraceEntry::Kind::Image:
        line += ' ' + QByteArray::number(entry.number);
        break;
    case TraceEntry::Kind::Command:
    case TraceEntry::Kind::Ignored:
        // The @ sets the line speed apart from the data that follows it.
        line += " @" + QByteArray::number(entry.number) + ' ' + escapeBytes(entry.data);
        break;
    case TraceEntry::Kind::Sent:
    case TraceEntry::Kind::Event:
        line += ' ' + escapeBytes(entry.data);
        break;
    }
    return line + '\n';
}

bool TraceRecorder::openFile(const QString& path)
{
    // The file stays closed, and append then records in memory alone.
    if (path.isEmpty())
        return true;
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TraceRecorder::append(TraceEntry entry)
{
    if (file_.isOpen()) {
        // The line must be made before entry is moved into the list below.
        file_.write(traceLine(entry));
        // Flushed line by line, so that the file is current even if the program ends abruptly.
        file_.flush();
    }
    entries_.append(std::move(entry));
}

} // namespace ravonel::emulator

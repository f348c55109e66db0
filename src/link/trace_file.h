#pragma once
#include "link/trace_recorder.h"
#include <QFile>
#include <QStringList>
#include <memory>

namespace ravonel::link {

// The traffic trace for a problem report: a text file the link's events are
// appended to, one line each, written straight to the file so that nothing
// is lost when the program is ended.
class TraceFile {
public:
    // Opens path for appending and notes which program starts tracing.
    // False with the reason when the file cannot be opened.
    bool open(const QString& path, QByteArrayView program, QString* error);
    // The sink to give the serial link; nullptr until open succeeded.
    TraceSink* sink() { return recorder_.get(); }

private:
    QFile file_;
    std::unique_ptr<TraceRecorder> recorder_;
};

// Takes "--trace FILE" or "--trace=FILE" out of args into path; without one
// path is $RAVONEL_TRACE (empty: no trace). False with a reason when the
// option has no file.
bool takeTraceOption(QStringList& args, QString& path, QString* error);

} // namespace ravonel::link

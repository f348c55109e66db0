#pragma once
#include "link/nonblocking_output.h"
#include "link/trace_recorder.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ravonel::link {

// The traffic trace for a problem report: a text file the link's events are
// appended to, one line each, written straight to the file so that nothing
// is lost when the program is ended.
//
// Opening never waits (a FIFO that nobody reads is refused at once), nor
// does writing (NonBlockingOutput); a write that fails later (a full disk,
// a reader gone, a reader that takes nothing for 2 s) stops the trace with
// one warning; the program goes on as if it had never been traced.
class TraceFile {
public:
    using Warning = std::function<void(const QString& message)>;

    // warn receives the one warning of a trace that stopped; without it the
    // warning goes to standard error under the application's name.
    explicit TraceFile(Warning warn = {});
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Opens path for appending and notes which program starts tracing.
    // "/dev/stdout", "/dev/stderr" and "/dev/fd/N" trace into the program's
    // own descriptor. False with the reason when the file cannot be opened.
    bool open(const QString& path, QByteArrayView program, QString* error);
    // The sink to give the serial link; nullptr until open succeeded.
    TraceSink* sink() { return recorder_.get(); }
    // A write failed and the trace was given up.
    bool stopped() const { return stopped_; }

private:
    void writeLine(QByteArrayView line);
    void stop(const QString& reason);
    void close();

    QString path_;
    int fd_ = -1;
    bool stopped_ = false;
    Warning warn_;
    std::unique_ptr<NonBlockingOutput> output_;
    std::unique_ptr<TraceRecorder> recorder_;
};

// Takes "--trace FILE" or "--trace=FILE" out of args into path; without one
// path is $RAVONEL_TRACE (empty: no trace). False with a reason when the
// option has no file.
bool takeTraceOption(QStringList& args, QString& path, QString* error);

} // namespace ravonel::link

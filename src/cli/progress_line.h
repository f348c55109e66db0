#pragma once
#include "link/nonblocking_output.h"
#include "link/progress.h"
#include <memory>
#include <QString>

namespace ravonel::cli {

// One line of progress on standard error ("reading 37/107"), rewritten in
// place and cleared at the end. Shows nothing unless standard error is a
// terminal, so that scripts and logs stay clean. It never waits for the
// terminal (held by Ctrl-S, say): what it does not take is dropped.
class ProgressLine {
public:
    explicit ProgressLine(bool terminal);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const QString& text);
    // Removes the line, so that a message or the output starts on a clean line.
    void clear();

    // "probing 57600 bit/s, try 2 of 3"
    link::ProbeProgress probeHook();
    // "<verb> 37/107"
    link::StepProgress stepHook(const QString& verb);

private:
    bool terminal_;
    bool shown_ = false;
    std::unique_ptr<link::NonBlockingOutput> output_; // standard error, on a terminal

};

// Whether standard error is a terminal.
bool standardErrorIsTerminal();

} // namespace ravonel::cli

/*
 * Keeps one line of progress on a terminal and removes it again before other output. Without a
 * terminal no output object exists: show returns early and shown_ stays false, so clear returns
 * early too. The hooks hand show to the probing and reading code.
 */
#include "cli/progress_line.h"
#include <cstdio>
#include <unistd.h>

namespace ravonel::cli {

namespace {
// Back to the start of the line and erase it.
constexpr const char* eraseLine = "\r\033[K";
} // namespace

ProgressLine::ProgressLine(bool terminal) : terminal_(terminal)
{
    if (terminal_)
        output_ = std::make_unique<link::NonBlockingOutput>(STDERR_FILENO);
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::show(const QString& text)
{
    if (!terminal_)
        return;
    // Erasing first leaves no tail when "reading 9/107" follows a longer text.
    output_->write(QByteArray(eraseLine) + text.toUtf8());
    shown_ = true;
}

void ProgressLine::clear()
{
    if (!shown_)
        return;
    output_->write(eraseLine);
    output_->finish();
    shown_ = false;
}

link::ProbeProgress ProgressLine::probeHook()
{
    // The hook keeps a pointer to this object and must not be called after it is gone.
    return [this](const link::ProbeAttempt& attempt) {
        show(QStringLiteral("probing %1 bit/s, try %2 of %3")
                 .arg(attempt.baud)
                 .arg(attempt.attempt)
                 .arg(attempt.attempts));
    };
}

link::StepProgress ProgressLine::stepHook(const QString& verb)
{
    return [this, verb](int done, int total) { show(QStringLiteral("%1 %2/%3").arg(verb).arg(done).arg(total)); };
}

bool standardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace ravonel::cli

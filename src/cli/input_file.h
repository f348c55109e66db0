#pragma once
#include "link/clock.h"
#include <QByteArray>
#include <QString>

namespace ravonel::cli {

enum class InputEnd {
    Whole,    // read to its end
    TooLarge, // more than the limit arrived; reading stopped there
    Silent,   // a pipe, FIFO or device sent nothing for the silence limit
    Terminal, // NAME is a terminal (arguments swapped?): nothing was read
    Failed,   // it could not be opened or read (error says why)
};

struct InputRead {
    InputEnd end = InputEnd::Failed;
    QByteArray bytes;
    QString error;
};

// Reads the file NAME ("-": standard input) whole, up to limit bytes. A FIFO
// is opened without waiting for a writer; a pipe, FIFO or device that sends
// nothing for silenceSeconds (on clock) is given up, so the command never
// waits for ever. A terminal on standard input ("-") is waited on: a person
// types and ends with Ctrl-D; a terminal named as NAME is refused at once.
InputRead readInputFile(const QString& name, qint64 limit, int silenceSeconds, link::Clock& clock);

} // namespace ravonel::cli

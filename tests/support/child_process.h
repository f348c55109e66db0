#pragma once
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

namespace ravonel::test {

// What a program run as a child process left behind.
struct ChildRun {
    int exitCode = -1; // -1 when it crashed or did not end in time
    int signal = 0;    // the signal that ended it, if one did
    QByteArray out;
    QByteArray err;
    qint64 ms = 0;
    QString outText() const { return QString::fromLatin1(out); }
    QString errText() const { return QString::fromLocal8Bit(err); }
    // Standard output as lines, without the final line end.
    QStringList outLines() const;
};

struct ChildOptions {
    QString workDir;
    QByteArray input;            // written to standard input, which is then closed
    QString inputFile;           // standard input read from this file instead (a terminal, say)
    QString errorFile;           // standard error written to this file (a terminal, say); err stays empty
    bool withoutDisplay = false; // no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
    QStringList environment;     // extra "NAME=VALUE" entries
    int timeoutMs = 90000;
    std::function<void(QProcess&)> whileRunning; // called once the program has been started
    QList<int> ignoredSignals;   // the program starts with these ignored (as under nohup)
    // The program starts in a session of its own (setsid): without a
    // controlling terminal, or with this one.
    bool newSession = false;
    QString controllingTerminal;
    bool runAsNobody = false; // when the suite runs as root: the program runs as user "nobody"
};

// Runs the program to its end (killing it after the time-out).
ChildRun runChild(const QString& program, const QStringList& args, const ChildOptions& options = {});

// Why user "nobody" cannot run the program (no such user, or a folder on its
// path it may not enter, as in a build inside /root); empty when it can.
QString whyNobodyCannotRun(const QString& program);

} // namespace ravonel::test

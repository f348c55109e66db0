#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace ravonel::link {

// A write to a closed pipe (standard output read by "head", a trace whose
// reader left) or past the file size limit (ulimit -f) then fails with an
// error instead of ending the program (SIGPIPE and SIGXFSZ ignored).
void ignoreWriteFailureSignals();

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT while something that must not be
// cut half-way runs (a firmware transfer, a command the adapter is
// answering), and ignores the terminal's stop signals (SIGTSTP, SIGTTIN,
// SIGTTOU) meanwhile. The first held signal is noted and its notice, if any,
// goes to standard error at once; the program goes on. A signal the program
// found ignored (nohup, a background job) stays ignored. One hold is active
// at a time.
//
//     SignalHold hold("ravonelctl: ");
//     hold.hold("the transfer ends in about 40 s");
//     ... work, checking hold.caught() where it may stop early ...
//     print the outcome; hold.endIfCaught();
class SignalHold {
public:
    explicit SignalHold(QByteArray prefix = {});
    ~SignalHold(); // release()
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

    // From now on the four signals are held. notice (without a line end)
    // is printed, after the prefix, on the first one; empty prints nothing.
    void hold(QByteArrayView notice = {});
    // Replaces the notice, for instance with a new time estimate.
    void setNotice(QByteArrayView notice);
    bool holding() const { return holding_; }
    // The first signal held, 0 for none.
    int caught() const;
    // Puts the previous handlers back; a signal that comes later acts as usual.
    void release();
    // release(), then, when a signal was held, ends the program by it with
    // its default action. Returns only when none was held.
    void endIfCaught();

private:
    QByteArray prefix_;
    bool holding_ = false;
    bool engaged_ = false; // hold() was called at least once
};

// Ends the program by signo with its default action (so that a calling
// shell sees it ended by that signal). Standard output and error are
// flushed first.
[[noreturn]] void endBySignal(int signo);
// The same without flushing, safe inside a signal handler.
[[noreturn]] void raiseWithDefaultAction(int signo);

// "SIGINT", "SIGTERM", "SIGHUP", "SIGQUIT"; the number for others.
QByteArray signalName(int signo);

} // namespace ravonel::link

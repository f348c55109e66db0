#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace ravonel::link {

// A write to a closed pipe (standard output read by "head", a trace whose
// reader left) then fails with an error instead of ending the program.
void ignoreBrokenPipe();

// Holds SIGINT, SIGTERM and SIGHUP while something that must not be cut
// half-way runs (a firmware transfer, a command the adapter is answering).
// The first such signal is noted and its notice, if any, goes to standard
// error at once; the program goes on. One hold is active at a time.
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

    // From now on the three signals are held. notice (without a line end)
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

// The shell's exit status for a program ended by signo (130 for SIGINT).
constexpr int exitStatusForSignal(int signo)
{
    return 128 + signo;
}

// "SIGINT", "SIGTERM", "SIGHUP"; the number for others.
QByteArray signalName(int signo);

} // namespace ravonel::link

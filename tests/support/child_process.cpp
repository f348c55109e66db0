/*
 * Runs a program as a child process and collects its output, exit code, ending signal and running
 * time. runChild() settles folder, environment and redirections before the start, then feeds
 * standard input, calls the test's hook and waits. Changes of signals, session, terminal and user
 * are made in the child between fork and exec, so the test process keeps its own.
 * whyNobodyCannotRun() uses the same path to try out a program's access rights.
 */
#include "child_process.h"
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ravonel::test {

// "a\nb\n" gives two lines, not three, because one final line end is cut before splitting. Empty
// output needs its own case, as split() would return one empty string.
QStringList ChildRun::outLines() const
{
    if (out.isEmpty())
        return {};
    return QString::fromLatin1(out.chopped(out.endsWith('\n') ? 1 : 0)).split(u'\n');
}

ChildRun runChild(const QString& program, const QStringList& args, const ChildOptions& options)
{
    QProcess process;
    if (!options.workDir.isEmpty())
        process.setWorkingDirectory(options.workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (options.withoutDisplay) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    // Added after the removals, so a test can drop the display and still set QT_QPA_PLATFORM
    // itself.
    for (const QString& entry : options.environment) {
        const qsizetype eq = entry.indexOf(u'=');
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    if (!options.inputFile.isEmpty())
        process.setStandardInputFile(options.inputFile);
    if (!options.errorFile.isEmpty())
        process.setStandardErrorFile(options.errorFile, QIODevice::Append);
    const QByteArray terminal = QFile::encodeName(options.controllingTerminal);
    // Looked up before the fork, since getpwnam() is not async-signal-safe and does not belong
    // between fork and exec. A uid of 0 means that the user is not changed.
    const passwd* nobody = options.runAsNobody ? ::getpwnam("nobody") : nullptr;
    const uid_t nobodyUid = nobody ? nobody->pw_uid : 0;
    const gid_t nobodyGid = nobody ? nobody->pw_gid : 0;
    process.setChildProcessModifier(
        [signals = options.ignoredSignals, newSession = options.newSession || !terminal.isEmpty(), terminal,
         nobodyUid, nobodyGid] {
            // Ignored signals stay ignored across exec.
            for (const int signo : signals)
                ::signal(signo, SIG_IGN);
            // Only a session leader without a controlling terminal can acquire one, so this comes
            // before TIOCSCTTY.
            if (newSession)
                ::setsid();
            if (!terminal.isEmpty()) {
                const int fd = ::open(terminal.constData(), O_RDWR);
                ::ioctl(fd, TIOCSCTTY, 0);
                ::close(fd);
            }
            if (nobodyUid != 0) {
                // The groups go before the user, because after setuid() the process no longer has
                // the right to change them.
                [[maybe_unused]] const int groupSet = ::setgroups(0, nullptr) + ::setgid(nobodyGid);
                if (::setuid(nobodyUid) != 0)
                    ::_exit(127);
            }
        });
    process.start(program, args);
    if (options.inputFile.isEmpty()) {
        process.write(options.input);
        // Gives the program its end of input; one that reads to the end would otherwise wait until
        // the time-out.
        process.closeWriteChannel();
    }
    if (options.whileRunning)
        options.whileRunning(process);
    ChildRun run;
    // A program that could not be started also ends up here. The result keeps its defaults, with
    // exit code -1 and no output.
    if (!process.waitForFinished(options.timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ms = timer.elapsed();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // After a crash on Unix, exitCode() holds the signal number.
    run.signal = process.exitStatus() == QProcess::CrashExit ? process.exitCode() : 0;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString whyNobodyCannotRun(const QString& program)
{
    if (!::getpwnam("nobody"))
        return QStringLiteral("there is no user \"nobody\" to run the program as");
    ChildOptions asNobody;
    asNobody.workDir = QStringLiteral("/");
    asNobody.runAsNobody = true;
    // The path is passed as $0, so spaces or quotes in it need no escaping.
    const ChildRun check =
        runChild(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("test -x \"$0\""), program}, asNobody);
    if (check.exitCode != 0)
        return QStringLiteral("user \"nobody\" cannot reach %1 (the build folder is private)").arg(program);
    return {};
}

} // namespace ravonel::test

/*
 * Starts the tool, hands it the whole input, closes the pipe and waits, then collects exit code
 * and both streams. A child that does not start, crashes or runs past its 90 s leaves exitCode at
 * -1.
 */
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ravonel::test {

// ravonelctl as a user runs it: a separate process, in workDir, with what
// it reads on standard input.
struct CtlRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
    QStringList outLines() const
    {
        if (out.isEmpty())
            return {};
        // One trailing newline goes before the split, so "a\nb\n" gives two lines and no empty
        // third.
        return QString::fromLatin1(out.endsWith('\n') ? out.chopped(1) : out).split(u'\n');
    }
};

inline CtlRun runRavonelctl(const QStringList& args, const QString& workDir, const QByteArray& input = {},
                            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(RAVONELCTL_PATH), args);
    CtlRun run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    // Without this a child that reads to the end of its input would wait for ever.
    process.closeWriteChannel();
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // exitCode() means something only after a normal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The options that lead COM1 to the device.
inline QStringList onDevice(const QString& device, QStringList command)
{
    return QStringList{QStringLiteral("--com"), QStringLiteral("1=") + device, QStringLiteral("--port"),
                       QStringLiteral("1")}
        + command;
}

} // namespace ravonel::test

#pragma once
#include "child_process.h"
#include <csignal>

// ravonelctl as a user runs it: a separate process. The test's build gives
// RAVONELCTL_PATH.
namespace ravonel::test {

// ravonelctl runs ten times faster than real time (src/cli/command_clock.h):
// its pauses, silences and time-outs shrink alike, while the emulated adapter
// answers at once. The suite's own RAVONEL_TEST_CLOCK_FACTOR, when set, wins
// (RAVONEL_TEST_CLOCK_FACTOR=1 ctest runs it at the real pace), and so does
// an entry in ChildOptions::environment.
inline QStringList ravonelctlClock()
{
    if (qEnvironmentVariableIsSet("RAVONEL_TEST_CLOCK_FACTOR"))
        return {};
    return {QStringLiteral("RAVONEL_TEST_CLOCK_FACTOR=10")};
}

inline ChildRun runRavonelctl(const QStringList& args, ChildOptions options = {})
{
    options.environment = ravonelctlClock() + options.environment;
    return runChild(QStringLiteral(RAVONELCTL_PATH), args, options);
}

// ravonelctl whose files may not grow past 512 bytes (a full disk, as the
// program sees it: writes fail with EFBIG; SIGXFSZ ignored).
inline ChildRun runOnFullDisk(const QStringList& args, ChildOptions options = {})
{
    options.environment = ravonelctlClock() + options.environment;
    options.ignoredSignals << SIGXFSZ;
    return runChild(QStringLiteral("/bin/sh"),
                    QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -f 1 && exec \"$0\" \"$@\""),
                                QStringLiteral(RAVONELCTL_PATH)}
                        + args,
                    options);
}

// The options that lead COM1 to the device, then the command.
inline QStringList onDevice(const QString& device, const QStringList& command)
{
    return QStringList{QStringLiteral("--com"), QStringLiteral("1=") + device, QStringLiteral("--port"),
                       QStringLiteral("1")}
        + command;
}

} // namespace ravonel::test

#pragma once
#include "child_process.h"

// ravonelctl as a user runs it: a separate process. The test's build gives
// RAVONELCTL_PATH.
namespace ravonel::test {

inline ChildRun runRavonelctl(const QStringList& args, const ChildOptions& options = {})
{
    return runChild(QStringLiteral(RAVONELCTL_PATH), args, options);
}

// The options that lead COM1 to the device, then the command.
inline QStringList onDevice(const QString& device, const QStringList& command)
{
    return QStringList{QStringLiteral("--com"), QStringLiteral("1=") + device, QStringLiteral("--port"),
                       QStringLiteral("1")}
        + command;
}

} // namespace ravonel::test

/*
 * Turns the state of a failed serial link into lines of text for the user. portProblemOf collects
 * the facts right after the failure, and portProblemLines words them later without needing the
 * link. Two kinds are kept apart: a port that opened but got no answer, explained by refused
 * speeds and modem lines, and a port that could not be opened or used, explained by one error with
 * its lock or access details.
 */
#include "shell/port_problem.h"
#include "link/printable_text.h"
#include "link/serial_link.h"
#include <QCoreApplication>

namespace ravonel::shell {

namespace {
QString messageText(const char* source)
{
    return QCoreApplication::translate("Messages", source);
}

// Words a lock from the most definite case to the least: a running owner with its PID, something
// that is not a regular file, a stale lock without a usable PID, a stale lock with one, and last a
// plain "in use" when none of these fits. The order matters: the stale case with a PID relies on
// the test before it having taken those with a PID of 0 or less.
QString lockLine(const QString& device, const link::PortLock& lock)
{
    const QString program = link::printable(lock.program);
    if (lock.exists && lock.running && lock.pid > 0)
        return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ﾎﾟｰﾄは別のﾌﾟﾛｸﾞﾗﾑ (PID %2 %3) が使用中です。"))
            .arg(device)
            .arg(lock.pid)
            .arg(program);
    const QString file = link::printable(lock.file);
    // %2 stands before %1 in the command, so a directory gives "sudo rm -r" and the path, while
    // anything else gives an empty string and "sudo rm" and the path.
    if (!lock.notAFile.isEmpty())
        return messageText(QT_TRANSLATE_NOOP("Messages", "ﾛｯｸﾌｧｲﾙ %1 は通常のﾌｧｲﾙではなく、ﾛｯｸとして使えません。\r"
                                                  "端末で sudo rm %2%1 を実行して削除してください。"))
            .arg(file, lock.notAFile == QLatin1String("a directory") ? QStringLiteral("-r ") : QString());
    if (lock.stale() && lock.pid <= 0)
        return messageText(QT_TRANSLATE_NOOP("Messages", "ﾛｯｸﾌｧｲﾙ %1 (所有者 %2) が残っていますが、ﾌﾟﾛｸﾞﾗﾑを示していません。\r"
                                                  "端末で sudo rm %1 を実行して削除してください。"))
            .arg(file, link::printable(lock.owner));
    if (lock.stale()) {
        return messageText(QT_TRANSLATE_NOOP("Messages", "ﾛｯｸﾌｧｲﾙ %1 (所有者 %2) が残っています。作ったﾌﾟﾛｸﾞﾗﾑ "
                                                  "(PID %3 %4) はもう動いていません。\r"
                                                  "端末で sudo rm %1 を実行して削除してください。"))
            .arg(file, link::printable(lock.owner))
            .arg(lock.pid)
            .arg(program);
    }
    return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ﾎﾟｰﾄは別のﾌﾟﾛｸﾞﾗﾑが使用中です。")).arg(device);
}

// Without access details the line says just that access was denied.
QString accessLine(const QString& device, const std::optional<link::DeviceAccess>& access)
{
    if (!access)
        return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ｱｸｾｽが拒否されました。")).arg(device);
    const QString group = link::printable(access->group);
    // Joining the group is suggested only where it would help: the user is not in it and the
    // group's rights allow access. Otherwise owner, group and mode are shown.
    if (!access->userInGroup && access->groupGrantsAccess())
        return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ｱｸｾｽが拒否されました。ｸﾞﾙｰﾌﾟ %2 に参加し "
                                                  "(sudo usermod -aG %2 $USER)、ﾛｸﾞｲﾝし直してください。"))
            .arg(device, group);
    // The mode is written in octal with at least four digits: 432 becomes "660" and then "0660".
    return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ｱｸｾｽが拒否されました (所有者 %2、ｸﾞﾙｰﾌﾟ %3、ﾓｰﾄﾞ %4)。"))
        .arg(device, link::printable(access->owner), group,
             QString::number(access->mode, 8).rightJustified(4, u'0'));
}

// The device and why it could not be opened or set up.
QString reasonLine(const PortProblem& problem)
{
    const QString device = link::printable(problem.path);
    using link::PortError;
    switch (problem.error) {
    case PortError::NoSuchDevice:
        // An empty path means that the COM number leads to no device, which is worded differently
        // from a device that is missing.
        if (problem.path.isEmpty())
            return messageText(QT_TRANSLATE_NOOP("Messages", "このﾎﾟｰﾄにはﾃﾞﾊﾞｲｽが割り当てられていません。"));
        return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ﾃﾞﾊﾞｲｽがありません。")).arg(device);
    case PortError::PermissionDenied:
        return accessLine(device, problem.access);
    case PortError::Busy:
    case PortError::StaleLock:
        return lockLine(device, problem.lock);
    case PortError::NotATerminal:
        return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ｼﾘｱﾙﾃﾞﾊﾞｲｽではありません。")).arg(device);
    case PortError::SettingsRejected:
    case PortError::SpeedRefused:
        return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ﾄﾞﾗｲﾊﾞが回線の設定を受け付けませんでした。")).arg(device);
    case PortError::WriteFailed:
    case PortError::ReadFailed:
        return messageText(QT_TRANSLATE_NOOP("Messages", "%1: ﾃﾞﾊﾞｲｽが応答しません。")).arg(device);
    // These have no line of their own; the empty string makes portProblemLines leave the reason
    // out.
    case PortError::None:
    case PortError::UpdateRunning:
    case PortError::NotOpen:
        break;
    }
    return {};
}
} // namespace

// Call it while the link still holds what it noted of the failure. With noAnswer set, error, lock
// and access are not filled in, as the port itself could be opened.
PortProblem portProblemOf(const link::SerialLink& serial, bool noAnswer)
{
    PortProblem problem;
    problem.path = serial.lastPath();
    problem.noAnswer = noAnswer;
    if (noAnswer) {
        problem.refusedSpeeds = serial.refusedSpeeds();
        // Modem lines that were not noted leave the hints empty; they are not treated as being
        // off.
        if (const std::optional<link::ModemLines>& lines = serial.notedModemLines())
            problem.lineHints = link::lineHints(*lines);
        return problem;
    }
    // An error on opening comes first. If opening succeeded and the device was lost later,
    // lastOpenError is None and the error of the running connection is used.
    problem.error = serial.lastOpenError() != link::PortError::None ? serial.lastOpenError() : serial.lastDeviceError();
    if (problem.error == link::PortError::Busy || problem.error == link::PortError::StaleLock)
        problem.lock = serial.lastOpenLock();
    if (problem.error == link::PortError::PermissionDenied)
        problem.access = link::deviceAccess(problem.path);
    return problem;
}

// Gives one line per hint in the order of the list. The DSR text says "also off", so it reads
// properly after the CTS line.
QStringList lineHintLines(const QList<link::LineHint>& hints)
{
    QStringList lines;
    for (const link::LineHint hint : hints) {
        switch (hint) {
        case link::LineHint::CtsLow:
            lines << messageText(QT_TRANSLATE_NOOP("Messages", "CTSがｵﾌです。ｱﾀﾞﾌﾟﾀの電源が切れているか、"
                                                         "ｹｰﾌﾞﾙがRTS/CTSを通していない可能性があります。"));
            break;
        case link::LineHint::DsrLow:
            lines << messageText(QT_TRANSLATE_NOOP("Messages", "DSRもｵﾌです。電源の入った機器がつながっていないようです。"));
            break;
        case link::LineHint::CarrierUp:
            lines << messageText(QT_TRANSLATE_NOOP("Messages", "CDがｵﾝです。ｱﾀﾞﾌﾟﾀはﾃﾞｰﾀ通信中で、"
                                                         "ｺﾏﾝﾄﾞを受け付けない可能性があります。"));
            break;
        }
    }
    return lines;
}

// For a missing answer the lines are the device, then each refused speed, then the hints: two
// refused speeds and one hint give four lines. Otherwise there is one entry or none, and that
// entry may itself contain a CR, as the lock texts do.
QStringList portProblemLines(const PortProblem& problem)
{
    QStringList lines;
    if (problem.noAnswer) {
        lines << messageText(QT_TRANSLATE_NOOP("Messages", "%1: ｱﾀﾞﾌﾟﾀが応答しません。")).arg(link::printable(problem.path));
        for (const int rate : problem.refusedSpeeds)
            lines << messageText(QT_TRANSLATE_NOOP("Messages", "ﾎﾟｰﾄは %1 bit/s で動作できません。")).arg(rate);
        return lines + lineHintLines(problem.lineHints);
    }
    if (const QString reason = reasonLine(problem); !reason.isEmpty())
        lines << reason;
    return lines;
}

} // namespace ravonel::shell

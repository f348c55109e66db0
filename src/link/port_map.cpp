/*
 * Resolves COM numbers 1 to 9 to device paths from two maps: overrides_, filled by the
 * environment, --com and --device, and remembered_, filled from the settings file. pathFor() asks
 * overrides_ first, so the order in which the two maps are filled does not matter. Within
 * overrides_ the last setPath() wins, so the command line must be applied after the environment.
 * The two take functions edit args in place, and on an error the options already handled stay
 * removed.
 */
#include "link/port_map.h"
#include <QFileInfo>
#include <QProcessEnvironment>

namespace ravonel::link {

PortMap PortMap::fromEnvironment()
{
    PortMap map;
    const auto env = QProcessEnvironment::systemEnvironment();
    for (int n = 1; n <= 9; ++n) {
        const QString value = env.value(QStringLiteral("RAVONEL_COM%1").arg(n));
        if (!value.isEmpty())
            map.setPath(n, value);
    }
    return map;
}

PortMap PortMap::forUser(const QString& settingsFile)
{
    PortMap map = fromEnvironment();
    const QMap<int, QString> remembered = readRememberedPorts(settingsFile);
    for (auto it = remembered.cbegin(); it != remembered.cend(); ++it)
        map.setRememberedPath(it.key(), it.value());
    return map;
}

void PortMap::setRememberedPath(int number, const QString& path)
{
    remembered_[number] = path;
}

bool PortMap::addOverride(const QString& assignment, QString* error)
{
    const qsizetype eq = assignment.indexOf(u'=');
    bool ok = false;
    const int number = eq > 0 ? assignment.left(eq).toInt(&ok) : 0;
    // "3=/dev/ttyUSB0" has eq at 1 and gives number 3; "=x" fails because ok stays false, and "3="
    // because nothing follows the sign.
    if (!ok || number < 1 || number > 9 || eq + 1 >= assignment.size()) {
        if (error)
            *error = QStringLiteral("--com takes N=PATH with N from 1 to 9, not '%1'").arg(assignment);
        return false;
    }
    setPath(number, assignment.mid(eq + 1));
    return true;
}

void PortMap::setPath(int number, const QString& path)
{
    // Relative to the working directory, as every path on the command line;
    // left relative, the serial port library would look for it under /dev.
    overrides_[number] = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

QString PortMap::pathFor(int number) const
{
    if (number < 1 || number > 9)
        return {};
    // Presence decides, not content: an empty override still hides the remembered path and the
    // default.
    const auto it = overrides_.constFind(number);
    if (it != overrides_.cend())
        return *it;
    const auto remembered = remembered_.constFind(number);
    if (remembered != remembered_.cend())
        return *remembered;
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

bool takeComOptions(QStringList& args, PortMap& map, QString* error)
{
    // i moves only past arguments that are kept; after a removal the next one has slid into place
    // i.
    for (qsizetype i = 0; i < args.size();) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--com")) {
            if (i + 1 >= args.size()) {
                if (error)
                    *error = QStringLiteral("--com needs N=PATH");
                return false;
            }
            if (!map.addOverride(args[i + 1], error))
                return false;
            args.remove(i, 2);
        } else if (arg.startsWith(QLatin1String("--com="))) {
            if (!map.addOverride(arg.mid(6), error))
                return false;
            args.remove(i);
        } else {
            ++i;
        }
    }
    return true;
}

bool takeDeviceOption(QStringList& args, PortMap& map, bool* deviceGiven, QString* error)
{
    for (qsizetype i = 0; i < args.size();) {
        // arg refers into args, so the path is copied out before remove() changes the list.
        const QString& arg = args[i];
        QString path;
        if (arg == QLatin1String("--device")) {
            path = args.value(i + 1);
            // When --device comes last, only one element is left to remove; value() has then given
            // an empty path, which is reported below.
            args.remove(i, qMin<qsizetype>(2, args.size() - i));
        } else if (arg.startsWith(QLatin1String("--device="))) {
            path = arg.mid(9);
            args.remove(i);
        } else {
            ++i;
            continue;
        }
        if (path.isEmpty()) {
            if (error)
                *error = QStringLiteral("--device needs a PATH");
            return false;
        }
        map.setPath(1, path);
        *deviceGiven = true;
    }
    return true;
}

} // namespace ravonel::link

/*
 * Builds the adapter's command lines as plain text without the closing CR, which AtExchange adds
 * when it sends them.
 */
#include "link/commands.h"

namespace ravonel::link::cmd {

namespace {
const QString at = QStringLiteral("AT");
}

QString plain(const QString& text)
{
    return at + text;
}

QString query(const QString& reg)
{
    // The register "$D2" gives "AT$D2?".
    return at + reg + u'?';
}

QString identifyRom()
{
    return QStringLiteral("ATI3");
}

QString identifyProduct()
{
    return QStringLiteral("ATI4");
}

QString listDataPort()
{
    return QStringLiteral("AT$N0");
}

QString storeSettings()
{
    return QStringLiteral("AT$S");
}

QString restoreFactorySettings()
{
    return QStringLiteral("AT&F");
}

QString enterDownloadMode()
{
    return QStringLiteral("AT&#Q6");
}

QString lastCharge(int port)
{
    // Port 1 gives AT\Y1; the second backslash is only the C++ escape.
    return QStringLiteral("AT\\Y%1").arg(port);
}

QString accumulatedCharge(int port)
{
    // Joined piece by piece because arg would read "%10" as place marker 10, not as marker 1
    // followed by a 0. Port 2 gives AT\C20.
    return QStringLiteral("AT\\C") + QString::number(port) + u'0';
}

QString clearAccumulatedCharge(int port)
{
    return QStringLiteral("AT\\C") + QString::number(port) + u'1';
}

QString readLog()
{
    return QStringLiteral("AT\\H0");
}

QString clearLog()
{
    return QStringLiteral("AT%Z");
}

} // namespace ravonel::link::cmd

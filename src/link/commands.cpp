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
    return at + reg + u'?';
}

QString setNumber(const QString& reg, int value)
{
    return at + reg + u'=' + QString::number(value);
}

QString setNumberDirect(const QString& reg, int value)
{
    return at + reg + QString::number(value);
}

QString setText(const QString& reg, const QString& text)
{
    return at + reg + u'=' + (text.isEmpty() ? QStringLiteral("#") : text);
}

QString setAddress(const QString& reg, const QString& address, const QString& subaddress, bool withEquals)
{
    QString line = at + reg;
    if (withEquals)
        line += u'=';
    line += address;
    if (!subaddress.isEmpty())
        line += u'/' + subaddress;
    if (address.isEmpty() && subaddress.isEmpty())
        line += u'#';
    return line;
}

QString speedDialRegister(int port, int row)
{
    return QStringLiteral("&Z%1%2").arg(port).arg(row, 2, 10, QLatin1Char('0'));
}

QString callerNotificationRegister(int port)
{
    return QStringLiteral("C%1").arg(port);
}

QString ownAddressRegister(int port)
{
    switch (port) {
    case 1:
        return QStringLiteral("#ZA");
    case 2:
        return QStringLiteral("#ZB");
    default:
        return QStringLiteral("#Z");
    }
}

QChar portLetter(int port)
{
    return port == 1 ? u'A' : port == 2 ? u'B' : u'N';
}

QString portRegister(int port, int number)
{
    return u'$' + QString(portLetter(port)) + QString::number(number);
}

QString receiverVolumeRegister(int port)
{
    return QStringLiteral("&H%1").arg(port);
}

QString callWaitingRegister(int port)
{
    return QStringLiteral("\\T%1/2*").arg(port);
}

QString callAcceptanceRegister(int port)
{
    return QStringLiteral("\\T%1/1*").arg(port);
}

QString lastCharge(int port)
{
    return QStringLiteral("AT\\Y%1").arg(port);
}

QString accumulatedCharge(int port)
{
    return QStringLiteral("AT\\C") + QString::number(port) + u'0';
}

QString clearAccumulatedCharge(int port)
{
    return QStringLiteral("AT\\C") + QString::number(port) + u'1';
}

} // namespace ravonel::link::cmd

/*
 * Gathers what is known of COM1 to COM9 and of the serial devices present, and renders it in two
 * forms. listPorts does all the looking up and fills a PortListing; formatPortListing and
 * jsonOfPortListing only read that, so both forms tell the same state.
 */
#include "cli/port_listing.h"
#include "link/port_lock.h"
#include "link/printable_text.h"
#include <QJsonArray>

namespace ravonel::cli {

namespace {
// A device's own strings come from its firmware: quoted, with quotes,
// backslashes and control characters escaped, so that none of them can
// break the line or steer the terminal.
QString quoted(const QString& text)
{
    // Quotes are escaped after link::printable has run; the other way round, the backslash added
    // here could itself be escaped. The text a"b becomes "a\"b".
    return u'"' + link::printable(text).replace(u'"', QStringLiteral("\\\"")) + u'"';
}
} // namespace

PortListing listPorts(const link::PortMap& map, const link::SerialPortCatalogue& catalogue)
{
    PortListing listing;
    // Read once before the loop, so that the nine present flags and the device list rest on the
    // same look at the system.
    listing.devices = catalogue.presentPorts();
    for (int n = 1; n <= 9; ++n) {
        const QString path = map.pathFor(n);
        // An empty path means the number has no device assigned and so no lock file to read; a
        // default PortLock takes its place.
        const link::PortLock lock = path.isEmpty() ? link::PortLock{} : link::readPortLock(path);
        // A lock file that is no lock blocks the port as a stale one does.
        listing.assignments.append(
            {n, path, link::isPresent(path, listing.devices), lock.stale() || !lock.notAFile.isEmpty()});
    }
    return listing;
}

QStringList formatPortListing(const PortListing& listing)
{
    QStringList lines;
    for (const ComAssignment& com : listing.assignments) {
        // The three texts go in with one arg call, which replaces them in a single pass, so a path
        // that contains "%3" stays as it is. The stale lock text brings its own leading space,
        // which leaves no blank at the line's end without it.
        lines << QStringLiteral("COM%1=%2 %3%4")
                     .arg(com.number)
                     .arg(link::printable(com.path), com.present ? QStringLiteral("present") : QStringLiteral("absent"),
                          com.staleLock ? QStringLiteral(" stale lock") : QString());
    }
    for (const link::SerialPortEntry& device : listing.devices) {
        lines << QStringLiteral("%1 system=%2 description=%3 maker=%4 serial=%5")
                     .arg(link::printable(device.stablePath), link::printable(device.systemPath),
                          quoted(device.description),
                          quoted(device.manufacturer), quoted(device.serialNumber));
    }
    return lines;
}

QJsonObject jsonOfPortListing(const PortListing& listing)
{
    QJsonObject document;
    // The strings go in raw, without printable or quoted: the JSON writer does its own escaping,
    // and doing it twice would change the values.
    for (const ComAssignment& com : listing.assignments)
        document.insert(QStringLiteral("COM%1").arg(com.number),
                        QJsonObject{{QStringLiteral("path"), com.path},
                                    {QStringLiteral("present"), com.present},
                                    {QStringLiteral("staleLock"), com.staleLock}});
    QJsonArray devices;
    for (const link::SerialPortEntry& device : listing.devices) {
        devices.append(QJsonObject{{QStringLiteral("path"), device.stablePath},
                                   {QStringLiteral("system"), device.systemPath},
                                   {QStringLiteral("description"), device.description},
                                   {QStringLiteral("maker"), device.manufacturer},
                                   {QStringLiteral("serial"), device.serialNumber}});
    }
    document.insert(QStringLiteral("devices"), devices);
    return document;
}

} // namespace ravonel::cli

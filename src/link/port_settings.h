#pragma once
#include <QMap>
#include <QString>

namespace ravonel::link {

// The user's settings file, shared by the desktop program (its help window
// keeps its place there too) and ravonelctl:
// $XDG_CONFIG_HOME/ravonel/ravonel-setup.conf (~/.config/... by default).
QString userSettingsFilePath();

// True when file may be handed to QSettings: absent, or a regular file of at
// most 1 MiB. A FIFO, a device or a huge file would block or fill memory.
bool isSafeSettingsFile(const QString& file);

// Before QSettings writes file: its folder made 0700, the file itself
// created empty and 0600 when missing (QSettings then keeps that mode), an
// existing regular file of this user tightened to 0600. False when the
// folder cannot be made or the file cannot be created.
bool preparePrivateSettingsFile(const QString& file);

// The device path remembered for each COM number (group "ports", keys COM1
// to COM9). Only absolute paths count. A file that is not a regular file or
// is unreasonably large is taken as empty, so reading never blocks and never
// grows without bound.
QMap<int, QString> readRememberedPorts(const QString& file = userSettingsFilePath());

// Remembers path for COM number; false when the file cannot be written.
bool rememberPort(int number, const QString& path, const QString& file = userSettingsFilePath());

} // namespace ravonel::link

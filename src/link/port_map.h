#pragma once
#include "link/port_settings.h"
#include <QMap>
#include <QString>
#include <QStringList>

namespace ravonel::link {

// Maps COMn to a device path. What decides, strongest first: --com N=PATH
// (or a device chosen in the port choice window for this run),
// RAVONEL_COM<n> in the environment, the path remembered in the user's
// settings file, and /dev/ttyS<n-1>.
class PortMap {
public:
    static PortMap fromEnvironment();
    // The settings file's paths under the environment's.
    static PortMap forUser(const QString& settingsFile = userSettingsFilePath());

    // Takes "N=PATH" with N from 1 to 9; false with a reason otherwise.
    bool addOverride(const QString& assignment, QString* error = nullptr);
    // A relative path is taken in the working directory and kept absolute.
    void setPath(int number, const QString& path);
    // The path for port number 1 to 9; empty for any other number.
    QString pathFor(int number) const;
    // A path from the settings file, weaker than every override.
    void setRememberedPath(int number, const QString& path);

private:
    QMap<int, QString> overrides_;
    QMap<int, QString> remembered_;
};

// Takes every "--com N=PATH" and "--com=N=PATH" out of args and into map.
// False with a reason on a malformed one.
bool takeComOptions(QStringList& args, PortMap& map, QString* error);

// Takes "--device PATH" (or "--device=PATH") out of args: PATH becomes COM1
// and *deviceGiven is set. False with a reason when it lacks its PATH.
bool takeDeviceOption(QStringList& args, PortMap& map, bool* deviceGiven, QString* error);

} // namespace ravonel::link
